// Cost of a sample whose tiles are all cached, by radius and fidelity, and
// what it allocates (host blocks and operator new calls per sample: both
// should be 0).
#include "host_allocator.hpp"
#include "plugin/host_pixels.hpp"
#include "texture/epoch_domain.hpp"
#include "texture/sampler.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <thread>
#include <vector>

namespace {

std::atomic<std::size_t> new_calls{0};

} // namespace

void* operator new(std::size_t size)
{
    new_calls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A texture with detail everywhere, so that no tile collapses to one colour.
class pattern : public dorlin::region_renderer {
public:
    void render_region(int, int tile_x, int tile_y, dorlin::rendering_buffer& target) override
    {
        for (unsigned y = 0; y < target.height(); ++y) {
            std::uint8_t* p = target.row_ptr(int(y));
            for (unsigned x = 0; x < target.width(); ++x, p += 4) {
                const unsigned column = unsigned(tile_x * dorlin::tile_size) + x, row = unsigned(tile_y * dorlin::tile_size) + y;
                p[0] = std::uint8_t(column * 3 + row);
                p[1] = std::uint8_t((column ^ row) * 5);
                p[2] = std::uint8_t(row * 7);
                p[3] = std::uint8_t(128 + ((column + row) & 127));
            }
        }
    }
};

constexpr int fine_level = 10;
// 768 pixels across: level 10, half way to level 9, so fidelity -0.5 blends
// the two with a quarter of the weight on level 10.
constexpr float footprint_side = 2.0f / 768.5f;

// The tiles' blocks come from the host's allocator, as in the plug-in.
struct cached_texture {
    dorlin::tile_cache cache{dorlin::plugin::host_pixels};
    pattern source;
    std::vector<float> coords;

    cached_texture()
    {
        for (int level : {fine_level - 1, fine_level}) {
            const unsigned side = 1u << level;
            for (unsigned y = 0; y < side; y += dorlin::tile_size)
                for (unsigned x = 0; x < side; x += dorlin::tile_size) cache.lookup(level, x, y, source);
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<float> any(-1.0f, 1.0f);
        coords.resize(2 * 4096);
        for (float& c : coords) c = any(random);
    }
};

void cached_sample(benchmark::State& state)
{
    static cached_texture texture;
    const int radius = int(state.range(0));
    const float fidelity = float(state.range(1)) / 10.0f;
    const bool scanning = state.range(2) != 0;
    const float dxt[2] = {footprint_side, 0.0f}, dyt[2] = {0.0f, footprint_side};
    const std::size_t count = texture.coords.size() / 2;
    // Scanning walks level 10 pixel by pixel, row by row, as a renderer
    // drawing the texture flat would; otherwise the points are scattered.
    const unsigned side = 1u << fine_level;
    const float step = 2.0f / float(side);
    unsigned column = 0, row = 0;

    const std::size_t host_before = dorlin::host::allocation_count();
    const std::size_t new_before = new_calls.load();
    std::size_t i = 0;
    for (auto _ : state) {
        float x, y;
        if (scanning) {
            x = -1.0f + (float(column) + 0.5f) * step;
            y = 1.0f - (float(row) + 0.5f) * step;
            if (++column == side) column = 0, row = (row + 1) & (side - 1);
        } else {
            x = texture.coords[2 * i];
            y = texture.coords[2 * i + 1];
            if (++i == count) i = 0;
        }
        const dorlin::texel t =
            dorlin::sample(texture.cache, texture.source, 8, dorlin::extend_repeat, x, y, dxt, dyt, radius, fidelity);
        benchmark::DoNotOptimize(t);
    }
    // Read both counts before the counters' own map allocates.
    const std::size_t host_calls = dorlin::host::allocation_count() - host_before;
    const std::size_t new_count = new_calls.load() - new_before;
    const double samples = double(state.iterations());
    state.counters["host_allocs_per_sample"] = double(host_calls) / samples;
    state.counters["new_per_sample"] = double(new_count) / samples;
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(cached_sample)
    ->ArgNames({"radius", "fidelity_x10", "scan"})
    ->ArgsProduct({{0, 1, 4}, {0, -5}, {1, 0}});

// The same cached level read by several threads at once, each scanning rows
// of its own, each sample in a read section as the hook takes one. Samples
// per second over all threads (items_per_second, in real time) against the
// thread count is the scaling: cached reads share no written cache line.
void cached_sample_threads(benchmark::State& state)
{
    static cached_texture texture;
    const int radius = int(state.range(0));
    const float dxt[2] = {footprint_side, 0.0f}, dyt[2] = {0.0f, footprint_side};
    const unsigned side = 1u << fine_level;
    const float step = 2.0f / float(side);
    unsigned column = 0, row = unsigned(state.thread_index()) * 61u & (side - 1);
    dorlin::epoch_domain& domain = dorlin::epoch_domain::process();
    for (auto _ : state) {
        const float x = -1.0f + (float(column) + 0.5f) * step;
        const float y = 1.0f - (float(row) + 0.5f) * step;
        if (++column == side) column = 0, row = (row + 1) & (side - 1);
        domain.enter();
        const dorlin::texel t =
            dorlin::sample(texture.cache, texture.source, 8, dorlin::extend_repeat, x, y, dxt, dyt, radius, 0.0f);
        domain.leave();
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}

void thread_counts(benchmark::internal::Benchmark* b)
{
    const int cores = int(std::thread::hardware_concurrency());
    for (int n : {1, 2, 4, 8})
        if (n <= cores) b->Threads(n);
    if (cores != 1 && cores != 2 && cores != 4 && cores != 8) b->Threads(cores);
}

BENCHMARK(cached_sample_threads)->ArgName("radius")->Arg(0)->Arg(1)->Arg(4)->Apply(thread_counts)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
