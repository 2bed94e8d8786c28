// Whole levels of a detailed document rendered through the loaded plug-in
// as a host would (every pixel centre through the sample hook, a fresh
// texture each time, the document read each time), against Debian's
// rsvg-convert writing the same pixel size. The closing table gives the
// ratio of the two for each size, from this one run.
#include "detailed_document.hpp"
#include "host_texture.hpp"
#include "plugin_library.hpp"
#include "row_threads.hpp"
#include "run_report.hpp"
#include "scratch.hpp"
#include "texture_options.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace dorlin::host;

constexpr int detailed_path_count = 4000;
constexpr int first_default_level = 8;

const plugin_library& plugin()
{
    static plugin_library library(DORLIN_PLUGIN_PATH);
    return library;
}

const std::string& document()
{
    static const std::string path = [] {
        std::string p = dorlin::bench::scratch_file("detailed.svg");
        dorlin::bench::write_detailed_document(p, detailed_path_count);
        return p;
    }();
    return path;
}

// Every pixel of level `level`, read without a footprint at its centre,
// rows handed to `threads` threads as a renderer does.
long render_level(int level, int threads)
{
    plugin_settings s = plugin().default_settings();
    s.default_level = level - first_default_level;
    s.memory_max = 0;
    set_file_name(s, document());
    host_texture texture(plugin(), s);
    const int side = 1 << level;
    const float step = 2.0f / float(side);
    progress_bar quiet(0);
    sample_rows(side, threads, quiet, [&](int row) {
        float result[8];
        double sink = 0;
        for (int column = 0; column < side; ++column) {
            texture.sample(0, (float(column) + 0.5f) * step - 1.0f, 1.0f - (float(row) + 0.5f) * step, nullptr,
                           nullptr, result);
            sink += result[0];
        }
        benchmark::DoNotOptimize(sink);
    });
    if (texture.switched_off()) return -1;
    return long(side) * side;
}

void dorlin_level(benchmark::State& state)
{
    const int level = int(state.range(0));
    for (auto _ : state)
        if (render_level(level, 1) < 0) state.SkipWithError("the plug-in switched the texture off");
    state.SetLabel(std::to_string(1 << level) + " px");
}

// A cold level (every tile missing, the document read first) sampled from
// several threads: the speed-up is the one-thread time over this one.
void cold_level_threads(benchmark::State& state)
{
    const int level = int(state.range(0)), threads = int(state.range(1));
    long samples = 0;
    for (auto _ : state)
        if ((samples = render_level(level, threads)) < 0) state.SkipWithError("the plug-in switched the texture off");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * samples);
}

void thread_counts(benchmark::internal::Benchmark* b)
{
    const int cores = every_core();
    for (int n : {1, 2, 4, 8})
        if (n <= cores) b->Args({12, n});
    if (cores != 1 && cores != 2 && cores != 4 && cores != 8) b->Args({12, cores});
}

void rsvg_convert_level(benchmark::State& state)
{
    const int side = 1 << int(state.range(0));
    const std::string out = dorlin::bench::scratch_file("picture.png");
    const std::string command = "rsvg-convert -w " + std::to_string(side) + " -h " + std::to_string(side) + " -o " +
                                out + " " + document() + " 2>/dev/null";
    if (std::system("command -v rsvg-convert >/dev/null") != 0) {
        state.SkipWithError("rsvg-convert is not installed");
        return;
    }
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("rsvg-convert failed");
    std::remove(out.c_str());
    state.SetLabel(std::to_string(side) + " px");
}

BENCHMARK(dorlin_level)->Arg(9)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rsvg_convert_level)->Arg(9)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cold_level_threads)
    ->ArgNames({"level", "threads"})
    ->Apply(thread_counts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keeps each run's time per iteration so that the ratios can close the run.
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-10s %12s %14s %8s\n", "size", "dorlin ms", "rsvg-convert", "ratio");
        for (int level : {9, 10, 11}) {
            char dorlin_name[64], rsvg_name[64];
            std::snprintf(dorlin_name, sizeof dorlin_name, "dorlin_level/%d/real_time", level);
            std::snprintf(rsvg_name, sizeof rsvg_name, "rsvg_convert_level/%d/real_time", level);
            auto d = times_.find(dorlin_name), r = times_.find(rsvg_name);
            if (d == times_.end() || r == times_.end()) continue;
            std::printf("%5d px   %12.1f %14.1f %8.2f\n", 1 << level, d->second, r->second, d->second / r->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::remove(document().c_str());
    return 0;
}
