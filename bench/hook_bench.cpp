// The whole per-sample path as the host sees it: the loaded plug-in's
// sample hook on a texture whose tiles are all cached, with its file-name
// check, settings checks, sampling, memory read-out and conversion.
// Allocations are counted in the host's allocator and in operator new,
// which this program exports so that the plug-in's calls land here too.
#include "host_allocator.hpp"
#include "host_texture.hpp"
#include "plugin_library.hpp"
#include "texture_options.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<std::size_t> new_calls{0};
}

void* operator new(std::size_t size)
{
    new_calls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Blocks from the operator new above come from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace dorlin::host;

constexpr int side = 512; // level 9, the default
constexpr int samples_per_pass = side * side;

void cached_hook_sample(benchmark::State& state)
{
    static plugin_library plugin(DORLIN_PLUGIN_PATH);
    plugin_settings s = plugin.default_settings();
    s.interpolation = int(state.range(0));
    set_file_name(s, std::string(DORLIN_EXAMPLES) + "/tiles.svg");
    host_texture texture(plugin, s);
    const float step = 2.0f / side;
    float result[8];
    auto pass = [&] {
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                texture.sample(0, (float(column) + 0.5f) * step - 1.0f, 1.0f - (float(row) + 0.5f) * step, nullptr,
                               nullptr, result);
    };
    pass(); // renders and caches every tile of the level
    if (texture.switched_off()) {
        state.SkipWithError("the plug-in switched the texture off");
        return;
    }
    // Counted around the passes only: the benchmark's own bookkeeping
    // between iterations allocates too.
    std::size_t host_calls = 0, news = 0;
    for (auto _ : state) {
        const std::size_t host_before = allocation_count(), new_before = new_calls.load();
        pass();
        news += new_calls.load() - new_before;
        host_calls += allocation_count() - host_before;
        benchmark::DoNotOptimize(result[0]);
    }
    const double samples = double(state.iterations()) * samples_per_pass;
    state.SetItemsProcessed(std::int64_t(samples));
    state.counters["ns_per_sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["host_allocs_per_sample"] = double(host_calls) / samples;
    state.counters["new_per_sample"] = double(news) / samples;
}

BENCHMARK(cached_hook_sample)->ArgName("radius")->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
