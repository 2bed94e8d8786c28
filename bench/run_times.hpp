// The console reporter of the tile benchmarks and their main: each
// benchmark's time per iteration is kept so that the closing tables compare
// runs of the same process rather than figures from different runs. Run
// with repetitions (interleaved at random, so that every document meets the
// same spells of a busy machine), a benchmark's time is the median of its
// repetitions.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

namespace dorlin::bench {

class run_times : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own console output: the
    // figures are often kept in a file.
    run_times() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
                std::vector<double>& times = times_[r.benchmark_name()];
                times.push_back(r.GetAdjustedRealTime());
                std::sort(times.begin(), times.end());
                const std::size_t n = times.size();
                medians_[r.benchmark_name()] = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
            } else if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                // Only the aggregates are reported: the library's median.
                medians_[r.run_name.str()] = r.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // The real time per iteration of `name` in the benchmark's own unit
    // (the median of its repetitions); null when it did not run or failed.
    const double* find(const std::string& name) const
    {
        auto t = medians_.find(name);
        return t == medians_.end() ? nullptr : &t->second;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

// The main of a tile benchmark: the benchmarks it registers at run time
// (their names depend on its documents), then its closing table from the
// times of this run. Returns the exit status.
inline int run_benchmarks(int argc, char** argv, void (*register_all)(), void (*print_table)(const run_times&))
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    register_all();
    run_times times;
    benchmark::RunSpecifiedBenchmarks(&times);
    print_table(times);
    benchmark::Shutdown();
    return 0;
}

} // namespace dorlin::bench
