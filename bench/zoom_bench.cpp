// Flights into a detailed document through the loaded plug-in: frames of
// samples around one point whose footprint shrinks by the same factor every
// frame, rows handed to one or several threads as a renderer does.
//
// The long zoom runs under a small "Mem Max", from the whole texture to
// level 23, and reports the highest "Used: " read-out and the most tile
// memory the host's allocator held at any time, against the limit. The dive
// goes on to level 24 without a limit and reports the tiles it rendered,
// the memory at its peak and the time per frame.
#include "detailed_document.hpp"
#include "host_allocator.hpp"
#include "host_texture.hpp"
#include "plugin_library.hpp"
#include "row_threads.hpp"
#include "run_report.hpp"
#include "scratch.hpp"
#include "texture_options.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>

namespace {

using namespace dorlin::host;

constexpr float target_x = 0.3137f, target_y = -0.2216f;
const char tile_tag[] = "dorlin::image";

struct flight {
    int frames;
    int side;         // samples a side per frame
    double last_span; // texture units the last frame spans (the first spans 2)
};

// One frame pixel is a level-23 pixel at the end.
constexpr flight long_zoom{240, 128, 2.0 / 65536.0};
// 256 level-24 pixels of 2^-23 across at the end.
constexpr flight dive{24, 256, 256.0 / 8388608.0};

struct peaks {
    std::mutex mutex;
    double used_MB = 0, held_MB = 0;
    void note(const plugin_settings& s)
    {
        const double held = double(live_bytes(tile_tag)) / (1 << 20);
        std::lock_guard lock(mutex);
        used_MB = std::max(used_MB, double(s.memory_used));
        held_MB = std::max(held_MB, held);
    }
};

const std::string& document()
{
    static const std::string path = [] {
        const std::string p = dorlin::bench::scratch_file("detailed.svg");
        dorlin::bench::write_detailed_document(p, 4000);
        return p;
    }();
    return path;
}

// Flies `f` on `threads` threads; false when the texture went off.
bool fly(const plugin_library& plugin, const flight& f, int limit, int threads, peaks& p)
{
    plugin_settings s = plugin.default_settings();
    s.memory_max = limit;
    set_file_name(s, document());
    host_texture texture(plugin, s);
    const double shrink = std::pow(f.last_span / 2.0, 1.0 / (f.frames - 1));
    for (int frame = 0; frame < f.frames; ++frame) {
        const double step = 2.0 * std::pow(shrink, frame) / f.side;
        const float dxt[2] = {float(step), 0}, dyt[2] = {0, -float(step)};
        progress_bar quiet(0);
        sample_rows(f.side, threads, quiet, [&](int row) {
            float result[8];
            const float y = float(target_y - (row + 0.5 - f.side / 2.0) * step);
            for (int column = 0; column < f.side; ++column)
                texture.sample(0, float(target_x + (column + 0.5 - f.side / 2.0) * step), y, dxt, dyt, result);
            p.note(texture.settings());
        });
    }
    return !texture.switched_off();
}

plugin_library& plugin()
{
    static plugin_library p(DORLIN_PLUGIN_PATH);
    return p;
}

void zoom_under_limit(benchmark::State& state)
{
    const int limit = int(state.range(0)), threads = int(state.range(1));
    peaks p;
    for (auto _ : state)
        if (!fly(plugin(), long_zoom, limit, threads, p)) state.SkipWithError("the plug-in switched the texture off");
    state.counters["limit_MB"] = limit;
    state.counters["peak_used_MB"] = p.used_MB;
    state.counters["peak_held_MB"] = p.held_MB;
    state.counters["samples"] = double(long_zoom.frames) * long_zoom.side * long_zoom.side;
}

void dive_to_level_24(benchmark::State& state)
{
    const int threads = int(state.range(0));
    peaks p;
    std::size_t rendered = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::size_t before = allocation_count();
        const auto start = std::chrono::steady_clock::now();
        if (!fly(plugin(), dive, 0, threads, p)) state.SkipWithError("the plug-in switched the texture off");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rendered = allocation_count() - before;
    }
    state.counters["tiles_rendered"] = double(rendered);
    state.counters["peak_used_MB"] = p.used_MB;
    state.counters["peak_held_MB"] = p.held_MB;
    state.counters["ms_per_frame"] = seconds * 1e3 / dive.frames;
}

BENCHMARK(zoom_under_limit)
    ->ArgNames({"mem_max", "threads"})
    ->ArgsProduct({{1, 4, 20}, {1, 8}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(dive_to_level_24)->ArgName("threads")->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
