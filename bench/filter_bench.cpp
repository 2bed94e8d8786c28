// Filtered documents, whole levels: every tile of levels 10, 11 and 12
// drawn by render_region, on one thread and on every core (tiles handed
// out by an atomic counter, a target per thread), against Debian's
// rsvg-convert writing the same pixel size (which filters on several cores
// of its own). A drop shadow written as its chain of primitives (rsvg-convert
// 2.54 doesn't read feDropShadow), an emboss lit by a point light, the
// shadows example, the drop shadow as a filter function followed by two
// colour functions, and that filter function alone. Each tile computes its filter over itself grown by the
// chain's reach, so that tiles agree at their edges: at level 12 that is
// several times the tile's own pixels.
#include "bench_image.hpp"
#include "base/image_buffer.hpp"
#include "rsvg_convert.hpp"
#include "run_times.hpp"
#include "scratch.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef DORLIN_SOURCE_DIR
#error "DORLIN_SOURCE_DIR names the source tree the documents are read from"
#endif

namespace {

using dorlin::bench::tile_target_side;

constexpr int levels[] = {10, 11, 12};

struct document {
    const char* name;
    const char* path; // from the source tree
    std::unique_ptr<dorlin::image> texture;
};

document documents[] = {
    {"drop_shadow", "bench/drop_shadow.svg", {}},
    {"lighting", "bench/lighting.svg", {}},
    {"shadows", "examples/shadows.svg", {}},
    {"filter_functions", "bench/filter_functions.svg", {}},
    {"drop_shadow_function", "bench/drop_shadow_function.svg", {}},
};

std::string source_path(const document& d) { return std::string(DORLIN_SOURCE_DIR) + "/" + d.path; }

int all_cores() { return int(std::max(1u, std::thread::hardware_concurrency())); }

dorlin::image& texture_of(document& d)
{
    if (!d.texture) d.texture = dorlin::bench::open_image(source_path(d));
    return *d.texture;
}

// One pass over the level by `threads` threads, each into its own target.
void render_shared(dorlin::image& texture, int level, std::vector<std::unique_ptr<dorlin::owned_image>>& targets)
{
    const int across = dorlin::bench::tiles_across(level), count = across * across;
    std::atomic<int> next{0};
    std::vector<std::exception_ptr> failures(targets.size());
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < targets.size(); ++t)
        workers.emplace_back([&, t] {
            try {
                for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count;
                     i = next.fetch_add(1, std::memory_order_relaxed))
                    texture.render_region(level, i % across, i / across, targets[t]->rbuf());
            } catch (...) {
                failures[t] = std::current_exception();
            }
        });
    for (std::thread& w : workers) w.join();
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);
}

void dorlin_level(benchmark::State& state, document* d)
{
    const int level = int(state.range(0)), threads = int(state.range(1));
    dorlin::image& texture = texture_of(*d);
    std::vector<std::unique_ptr<dorlin::owned_image>> targets;
    for (int t = 0; t < threads; ++t)
        targets.push_back(std::make_unique<dorlin::owned_image>(tile_target_side, tile_target_side));
    for (auto _ : state) render_shared(texture, level, targets);
    state.SetLabel(std::to_string(1 << level) + " px");
}

void rsvg_convert_level(benchmark::State& state, document* d)
{
    dorlin::bench::time_rsvg_convert(state, source_path(*d), 1 << int(state.range(0)));
}

int iterations_at(int level) { return level < 12 ? 3 : 2; }

std::string dorlin_name(const document& d, int level, int threads)
{
    return std::string("dorlin/") + d.name + "/level:" + std::to_string(level) + "/threads:" + std::to_string(threads) +
           "/iterations:" + std::to_string(iterations_at(level)) + "/real_time";
}

std::string rsvg_name(const document& d, int level)
{
    return std::string("rsvg_convert/") + d.name + "/level:" + std::to_string(level) +
           "/iterations:" + std::to_string(iterations_at(level)) + "/real_time";
}

void register_levels()
{
    for (document& d : documents)
        for (int level : levels) {
            for (int threads : {1, all_cores()})
                benchmark::RegisterBenchmark((std::string("dorlin/") + d.name).c_str(), dorlin_level, &d)
                    ->Args({level, threads})->ArgNames({"level", "threads"})->Iterations(iterations_at(level))
                    ->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark((std::string("rsvg_convert/") + d.name).c_str(), rsvg_convert_level, &d)
                ->Arg(level)->ArgName("level")->Iterations(iterations_at(level))
                ->Unit(benchmark::kMillisecond)->UseRealTime();
        }
}

void print_table(const dorlin::bench::run_times& times)
{
    const int cores = all_cores();
    std::printf("\n%d cores\n%-12s %6s %12s %14s %14s %10s %10s\n", cores, "document", "level", "dorlin 1 ms",
                ("dorlin " + std::to_string(cores) + " ms").c_str(), "rsvg-convert", "ratio 1", "ratio all");
    for (const document& d : documents)
        for (int level : levels) {
            const double *one = times.find(dorlin_name(d, level, 1)), *all = times.find(dorlin_name(d, level, cores)),
                         *theirs = times.find(rsvg_name(d, level));
            if (!one || !all || !theirs) continue;
            std::printf("%-12s %6d %12.1f %14.1f %14.1f %10.2f %10.2f\n", d.name, level, *one, *all, *theirs,
                        *one / *theirs, *all / *theirs);
        }
}

} // namespace

int main(int argc, char** argv) { return dorlin::bench::run_benchmarks(argc, argv, register_levels, print_table); }
