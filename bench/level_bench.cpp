// Whole levels on one thread: every tile of levels 11, 12 and 13 drawn by
// render_region into one reused target (no sampling, no cache), for the
// 4000-path detailed document, a drawing of 400 wide-stroked outlines and a
// page of 60 lines of text (also with every line on chosen baselines and
// fitted to a length), against Debian's rsvg-convert writing the same pixel size. Each document
// is read once before its tiles are timed; rsvg-convert's time is that of
// the whole process (start, reading, drawing, PNG encoding). dorlin draws
// each tile with its 6-pixel border, about a tenth more pixels than the
// level has. The closing table gives the ratio of the two from this run.
#include "bench_image.hpp"
#include "detailed_document.hpp"
#include "base/image_buffer.hpp"
#include "rsvg_convert.hpp"
#include "run_times.hpp"
#include "scratch.hpp"
#include "stroked_document.hpp"
#include "text_document.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using dorlin::bench::tile_target_side;

constexpr int levels[] = {11, 12, 13};

struct document {
    const char* name;
    void (*write)(const std::string& path, int count);
    int count;
    std::string path;
    std::unique_ptr<dorlin::image> texture;
    double load_ms = 0;
};

document documents[] = {
    {"detailed", dorlin::bench::write_detailed_document, 4000, {}, {}},
    {"stroked", dorlin::bench::write_stroked_document, 400, {}, {}},
    {"text", dorlin::bench::write_text_document, 60, {}, {}},
    {"text_fitted", dorlin::bench::write_fitted_text_document, 60, {}, {}},
};

// Written on first use and kept (with its image) until the end, for both
// renderers.
document& prepared(document& d)
{
    if (d.path.empty()) {
        d.path = dorlin::bench::scratch_file(std::string("level_") + d.name + ".svg");
        d.write(d.path, d.count);
    }
    return d;
}

dorlin::image& texture_of(document& d)
{
    if (!d.texture) {
        const auto start = std::chrono::steady_clock::now();
        d.texture = dorlin::bench::open_image(prepared(d).path);
        d.load_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return *d.texture;
}

void dorlin_level(benchmark::State& state, document* d)
{
    const int level = int(state.range(0));
    dorlin::image& texture = texture_of(*d);
    dorlin::owned_image target(tile_target_side, tile_target_side);
    for (auto _ : state) {
        dorlin::bench::render_level(texture, level, target.rbuf());
        benchmark::DoNotOptimize(target.rbuf().row_ptr(0));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(1 << level) + " px");
}

void rsvg_convert_level(benchmark::State& state, document* d)
{
    dorlin::bench::time_rsvg_convert(state, prepared(*d).path, 1 << int(state.range(0)));
}

// A few iterations only: level 13 is 1024 tiles, and an 8192-pixel PNG.
int iterations_at(int level) { return level < 12 ? 5 : level < 13 ? 3 : 2; }

std::string run_name(const char* renderer, const document& d, int level)
{
    return std::string(renderer) + "/" + d.name + "/level:" + std::to_string(level) + "/iterations:" +
           std::to_string(iterations_at(level)) + "/real_time";
}

void register_levels()
{
    for (document& d : documents)
        for (int level : levels) {
            benchmark::RegisterBenchmark((std::string("dorlin/") + d.name).c_str(), dorlin_level, &d)
                ->Arg(level)->ArgName("level")->Iterations(iterations_at(level))
                ->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark((std::string("rsvg_convert/") + d.name).c_str(), rsvg_convert_level, &d)
                ->Arg(level)->ArgName("level")->Iterations(iterations_at(level))
                ->Unit(benchmark::kMillisecond)->UseRealTime();
        }
}

void print_table(const dorlin::bench::run_times& times)
{
    std::printf("\n%-10s %6s %8s %12s %14s %8s\n", "document", "level", "px", "dorlin ms", "rsvg-convert", "ratio");
    for (const document& d : documents)
        for (int level : levels) {
            const double *ours = times.find(run_name("dorlin", d, level)),
                         *theirs = times.find(run_name("rsvg_convert", d, level));
            if (!ours || !theirs) continue;
            std::printf("%-10s %6d %8d %12.1f %14.1f %8.2f\n", d.name, level, 1 << level, *ours, *theirs,
                        *ours / *theirs);
        }
    for (const document& d : documents)
        if (d.texture) std::printf("%s: %d paths or lines, read by dorlin in %.1f ms (not in its figures)\n", d.name, d.count, d.load_ms);
}

} // namespace

int main(int argc, char** argv)
{
    const int status = dorlin::bench::run_benchmarks(argc, argv, register_levels, print_table);
    for (document& d : documents)
        if (!d.path.empty()) std::remove(d.path.c_str());
    return status;
}
