// A long zoom into a detailed document under a small "Mem Max": frames of
// samples whose footprint shrinks by half every few frames, from the whole
// texture down to the deepest level, through the loaded plug-in. Reports the
// highest "Used: " read-out and the most tile memory the host's allocator
// held at any time, against the limit.
#include "detailed_document.hpp"
#include "host_allocator.hpp"
#include "host_texture.hpp"
#include "plugin_library.hpp"
#include "texture_options.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using namespace dorlin::host;

constexpr int frames = 240;
constexpr int frame_side = 128;          // samples a side per frame
constexpr double deepest_zoom = 65536.0; // one frame pixel is a level-23 pixel at the end
constexpr float target_x = 0.3137f, target_y = -0.2216f;

void zoom_under_limit(benchmark::State& state)
{
    const int limit = int(state.range(0));
    const std::string document = "/tmp/dorlin_zoom_" + std::to_string(::getpid()) + ".svg";
    dorlin::bench::write_detailed_document(document, 4000);
    static plugin_library plugin(DORLIN_PLUGIN_PATH);
    double peak_used = 0, peak_held = 0;
    long samples = 0;
    for (auto _ : state) {
        plugin_settings s = plugin.default_settings();
        s.memory_max = limit;
        set_file_name(s, document);
        host_texture texture(plugin, s);
        float result[8];
        for (int f = 0; f < frames; ++f) {
            const double width = 2.0 / std::pow(deepest_zoom, double(f) / (frames - 1));
            const float step = float(width / frame_side);
            const float dxt[2] = {step, 0}, dyt[2] = {0, -step};
            for (int row = 0; row < frame_side; ++row) {
                for (int column = 0; column < frame_side; ++column) {
                    const float x = target_x + float((column + 0.5 - frame_side / 2.0) * step);
                    const float y = target_y - float((row + 0.5 - frame_side / 2.0) * step);
                    texture.sample(0, x, y, dxt, dyt, result);
                }
                samples += frame_side;
                peak_used = std::max(peak_used, double(texture.settings().memory_used));
                peak_held = std::max(peak_held, double(live_bytes("dorlin::image")) / (1 << 20));
            }
        }
        if (texture.switched_off()) state.SkipWithError("the plug-in switched the texture off");
    }
    std::remove(document.c_str());
    state.counters["limit_MB"] = limit;
    state.counters["peak_used_MB"] = peak_used;
    state.counters["peak_held_MB"] = peak_held;
    state.counters["samples"] = double(samples);
}

BENCHMARK(zoom_under_limit)->Arg(4)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
