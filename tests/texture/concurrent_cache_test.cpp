// One tile cache looked up from several threads at once, under a budget
// that keeps only a few tiles: every pixel read must be the pattern's own
// colour at that place (the pattern is the reference, not a first run of
// the cache), a tile many threads need at once is rendered once, and no
// thread reads pixels another has freed (the address checker's build runs
// this too).
#include "texture/epoch_domain.hpp"
#include "texture/tile_cache.hpp"
#include "texture/tile_filter.hpp"

#include "support/texture/counted_pixels.hpp"
#include "support/texture/tile_test_renderers.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <random>
#include <thread>
#include <vector>

namespace {

using dorlin::tile;
using dorlin::tile_cache;
using dorlin::test::counted_pixels;
using dorlin::testing::pattern_renderer;

constexpr int thread_count = 8;

// A colour for every place of every level, borders included.
dorlin::rgba8 colour_at(int level, int x, int y)
{
    const unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u ^ unsigned(level) * 97u;
    return dorlin::rgba8(agg::int8u(h), agg::int8u(h >> 8), agg::int8u(h >> 16), 255);
}

TEST(concurrent_cache, every_pixel_read_under_a_small_budget_is_the_patterns_own)
{
    pattern_renderer source(colour_at);
    tile_cache cache(counted_pixels::allocator());
    cache.set_budget(1); // three tiles holding pixels
    std::atomic<int> wrong{0};
    std::latch start(thread_count);
    std::vector<std::thread> threads;
    for (int k = 0; k < thread_count; ++k)
        threads.emplace_back([&, k] {
            std::mt19937 random(unsigned(k) + 1);
            start.arrive_and_wait();
            for (int run = 0; run < 60; ++run) {
                // A run of reads around one place of one level, as a
                // renderer's bucket of pixels would ask.
                const int level = 9 + int(random() % 16);
                const unsigned side = 1u << level;
                const unsigned cx = random() % side, cy = random() % side;
                for (int i = 0; i < 400; ++i) {
                    const unsigned px = std::min(side - 1, cx + unsigned(i % 20)), py = std::min(side - 1, cy + unsigned(i / 20));
                    dorlin::read_section section;
                    const tile& t = cache.lookup(level, px, py, source);
                    const std::uint8_t* p = dorlin::pixel_at(t.view, int(px % 256), int(py % 256));
                    const dorlin::rgba8 want = colour_at(level, int(px), int(py));
                    if (p[0] != want.b || p[1] != want.g || p[2] != want.r || p[3] != want.a) ++wrong;
                }
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_LE(cache.memory_bytes(), std::uint64_t(1) << 20);
    EXPECT_LE(counted_pixels::live_blocks(), 3u);
    EXPECT_GT(cache.evicted(), 0u);
}

TEST(concurrent_cache, a_tile_many_threads_need_at_once_is_rendered_once)
{
    for (int round = 0; round < 20; ++round) {
        pattern_renderer source(colour_at);
        tile_cache cache(counted_pixels::allocator());
        std::latch start(thread_count);
        std::vector<std::thread> threads;
        for (int k = 0; k < thread_count; ++k)
            threads.emplace_back([&] {
                start.arrive_and_wait();
                dorlin::read_section section;
                cache.lookup(12, 1000, 2000, source);
            });
        for (std::thread& t : threads) t.join();
        ASSERT_EQ(source.calls.size(), 1u) << "round " << round;
        EXPECT_EQ(cache.record_count(), 1u);
    }
}

TEST(concurrent_cache, flushes_while_others_read_leave_every_read_whole)
{
    pattern_renderer source(colour_at);
    tile_cache cache(counted_pixels::allocator());
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int k = 0; k < 4; ++k)
        readers.emplace_back([&, k] {
            for (int i = 0; !done.load(); ++i) {
                const unsigned px = unsigned(i * 37 + k * 300) % 2048, py = unsigned(i * 11) % 2048;
                dorlin::read_section section;
                const tile& t = cache.lookup(11, px, py, source);
                const std::uint8_t* p = dorlin::pixel_at(t.view, int(px % 256), int(py % 256));
                if (p[2] != colour_at(11, int(px), int(py)).r) ++wrong;
            }
        });
    for (int i = 0; i < 50; ++i) cache.flush();
    done = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(wrong.load(), 0);
    cache.flush();
    EXPECT_EQ(counted_pixels::live_blocks(), 0u);
}

} // namespace
