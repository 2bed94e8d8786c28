#include "texture/tile_cache.hpp"

#include "host_allocator.hpp"
#include "tile_test_renderers.hpp"

#include <gtest/gtest.h>

namespace {

using dorlin::tile;
using dorlin::tile_cache;
using dorlin::testing::grey;
using dorlin::testing::pattern_renderer;

const char* const tag = "dorlin::image";

// Every pixel different: no tile comes out uniform.
pattern_renderer varied()
{
    return pattern_renderer([](int, int x, int y) { return grey((x + 3 * y) & 255); });
}

const std::uint32_t level_tile_bytes = 256 * 256 * 4;
const std::size_t level_block_bytes = 268 * 268 * 4;

TEST(tile_cache, first_lookup_makes_the_levels_records_and_renders_a_bordered_block)
{
    struct example {
        int level;
        unsigned px, py;
        std::size_t records;
        int tile_x, tile_y;
        unsigned block, side;
    };
    const example examples[] = {
        {3, 5, 2, 4, 0, 0, 20, 8},
        {8, 255, 255, 9, 0, 0, 268, 256},
        {9, 300, 10, 13, 1, 0, 268, 256},
        {10, 300, 600, 29, 1, 2, 268, 256},
        {11, 2047, 0, 93, 7, 0, 268, 256},
    };
    for (const example& e : examples) {
        pattern_renderer source = varied();
        tile_cache cache;
        const tile& t = cache.lookup(e.level, e.px, e.py, source);
        EXPECT_EQ(cache.record_count(), e.records) << "level " << e.level;
        EXPECT_EQ(cache.max_level(), e.level);
        ASSERT_EQ(source.calls.size(), 1u);
        EXPECT_EQ(source.calls[0].level, e.level);
        EXPECT_EQ(source.calls[0].tile_x, e.tile_x);
        EXPECT_EQ(source.calls[0].tile_y, e.tile_y);
        EXPECT_EQ(source.calls[0].width, e.block);
        EXPECT_EQ(source.calls[0].height, e.block);
        // The view is the inner tile: its pixel (0, 0) is the tile's first
        // pixel of the level image, 6 pixels in from the block's corner.
        EXPECT_EQ(t.view.width(), e.side);
        EXPECT_EQ(t.view.height(), e.side);
        EXPECT_EQ(t.view.stride(), int(e.block) * 4);
        EXPECT_EQ(t.view.row_ptr(0), t.pixels + 6 * e.block * 4 + 6 * 4);
        const int x0 = e.tile_x * 256, y0 = e.tile_y * 256;
        EXPECT_EQ(t.view.row_ptr(0)[0], (x0 + 3 * y0) & 255);
        EXPECT_EQ(cache.pixel_bytes(), e.side * e.side * 4);
        EXPECT_EQ(dorlin::host::live_bytes(tag), std::size_t(e.block) * e.block * 4);
        EXPECT_EQ(cache.rendered(), 1);
        EXPECT_EQ(cache.uniform(), 0);
    }
    EXPECT_EQ(dorlin::host::live_bytes(tag), 0u);
}

TEST(tile_cache, a_second_lookup_renders_nothing_and_stamps_the_clock)
{
    pattern_renderer source = varied();
    tile_cache cache;
    cache.lookup(9, 0, 0, source);
    cache.lookup(9, 511, 511, source);
    const tile& t = cache.lookup(9, 10, 20, source);
    EXPECT_EQ(source.calls.size(), 2u);
    EXPECT_EQ(t.stamp, 3);
    EXPECT_EQ(cache.clock(), 4);
    EXPECT_EQ(cache.record(dorlin::tile_index(9, 1, 1)).stamp, 2);
}

TEST(tile_cache, a_tile_of_one_colour_keeps_one_pixel)
{
    pattern_renderer source([](int, int, int) { return dorlin::rgba8(10, 20, 30, 40); });
    tile_cache cache;
    const tile& t = cache.lookup(10, 0, 0, source);
    EXPECT_TRUE(t.uniform());
    EXPECT_EQ(t.pixels, t.inline_pixel);
    EXPECT_EQ(t.inline_pixel[0], 30);
    EXPECT_EQ(t.inline_pixel[3], 40);
    EXPECT_EQ(t.view.buf(), nullptr);
    EXPECT_EQ(t.handle, &t.view);
    EXPECT_EQ(cache.pixel_bytes(), 0u);
    EXPECT_EQ(cache.rendered(), 1);
    EXPECT_EQ(cache.uniform(), 1);
    EXPECT_EQ(dorlin::host::live_bytes(tag), 0u);
    // The clock moves on, the stamp stays.
    cache.lookup(10, 0, 0, source);
    EXPECT_EQ(t.stamp, -1);
    EXPECT_EQ(cache.clock(), 3);
}

TEST(tile_cache, a_tile_that_differs_only_in_its_border_holds_pixels)
{
    // Level 9, tile (0, 0): a different colour just right of its last column.
    pattern_renderer source([](int, int x, int) { return x == 256 ? grey(1) : grey(0); });
    tile_cache cache;
    const tile& t = cache.lookup(9, 0, 0, source);
    EXPECT_TRUE(t.holds_pixels());
    EXPECT_EQ(cache.pixel_bytes(), level_tile_bytes);
}

TEST(tile_cache, memory_counts_records_and_inner_pixels)
{
    pattern_renderer source = varied();
    tile_cache cache;
    cache.lookup(9, 0, 0, source);
    EXPECT_EQ(cache.memory_bytes(), 13u * 36u + 262144u);
}

TEST(tile_cache, a_failed_render_leaves_the_tile_unrendered_and_nothing_allocated)
{
    pattern_renderer source = varied();
    source.fail = true;
    tile_cache cache;
    EXPECT_THROW(cache.lookup(9, 0, 0, source), std::runtime_error);
    EXPECT_EQ(dorlin::host::live_bytes(tag), 0u);
    EXPECT_FALSE(cache.record(9).rendered());
    EXPECT_EQ(cache.rendered(), 0);
    source.fail = false;
    EXPECT_TRUE(cache.lookup(9, 0, 0, source).holds_pixels());
}

TEST(tile_cache, flush_and_destruction_give_every_block_back)
{
    pattern_renderer source = varied();
    {
        tile_cache cache;
        for (unsigned i = 0; i < 4; ++i) cache.lookup(10, i * 256, 0, source);
        EXPECT_EQ(dorlin::host::live_blocks(tag), 4u);
        cache.flush();
        EXPECT_EQ(dorlin::host::live_blocks(tag), 0u);
        EXPECT_EQ(cache.record_count(), 0u);
        EXPECT_EQ(cache.max_level(), 0);
        EXPECT_EQ(cache.clock(), 1);
        EXPECT_EQ(cache.pixel_bytes(), 0u);
        EXPECT_EQ(cache.rendered(), 0);
        // The next lookup starts over.
        cache.lookup(10, 0, 0, source);
        EXPECT_EQ(cache.record_count(), 29u);
        EXPECT_EQ(source.calls.size(), 5u);
        EXPECT_EQ(dorlin::host::live_blocks(tag), 1u);
    }
    EXPECT_EQ(dorlin::host::live_blocks(tag), 0u);
}

TEST(tile_cache, records_keep_their_own_view_across_record_blocks)
{
    pattern_renderer source([](int, int, int) { return grey(7); });
    tile_cache cache;
    cache.lookup(14, 0, 0, source); // 5469 records, eleven blocks
    for (std::size_t i : {std::size_t(0), std::size_t(511), std::size_t(512), std::size_t(5468)})
        EXPECT_EQ(cache.record(i).handle, &cache.record(i).view) << i;
}

// Five level-10 tiles holding pixels: 1.25 MB against a 1 MB limit.
struct over_budget : ::testing::Test {
    pattern_renderer source = varied();
    tile_cache cache;

    void SetUp() override
    {
        for (unsigned i = 0; i < 5; ++i) cache.lookup(10, (i % 4) * 256, (i / 4) * 256, source);
    }
    std::size_t index(unsigned i) const { return dorlin::tile_index(10, i % 4, i / 4); }
    // More lookups of the newest tile until the clock reads `clock`.
    void run_clock_to(std::int32_t clock)
    {
        while (cache.clock() < clock) cache.lookup(10, 0, 256, source);
    }
};

TEST_F(over_budget, enforce_waits_for_20000_lookups)
{
    run_clock_to(20000); // clock - last check = 19999
    cache.enforce(1);
    EXPECT_EQ(cache.pixel_bytes(), 5 * level_tile_bytes);

    run_clock_to(20001);
    cache.enforce(1);
    EXPECT_EQ(cache.pixel_bytes(), 4 * level_tile_bytes);
    EXPECT_FALSE(cache.record(index(0)).rendered()); // the oldest went
    EXPECT_EQ(cache.rendered(), 4);
    EXPECT_EQ(dorlin::host::live_blocks(tag), 4u);

    // And then waits again.
    for (unsigned i = 0; i < 4; ++i) cache.lookup(10, 256, 256, source); // a sixth tile
    cache.enforce(1);
    EXPECT_EQ(cache.pixel_bytes(), 5 * level_tile_bytes);
}

TEST_F(over_budget, eviction_takes_the_smallest_stamp_and_the_lower_index_on_ties)
{
    run_clock_to(20001);
    const std::int32_t stamps[5] = {900, 40, 40, 7000, 40};
    for (unsigned i = 0; i < 5; ++i) cache.record(index(i)).stamp = stamps[i];
    cache.enforce(1);
    EXPECT_FALSE(cache.record(index(1)).rendered());
    for (unsigned i : {0u, 2u, 3u, 4u}) EXPECT_TRUE(cache.record(index(i)).holds_pixels()) << i;
}

TEST_F(over_budget, eviction_skips_stamps_at_or_past_the_clock_and_may_stay_over)
{
    run_clock_to(20001);
    for (unsigned i = 0; i < 5; ++i) cache.record(index(i)).stamp = 20001;
    cache.enforce(1);
    EXPECT_EQ(cache.pixel_bytes(), 5 * level_tile_bytes);
}

TEST_F(over_budget, records_over_half_the_budget_empty_the_cache)
{
    cache.lookup(15, 0, 0, source); // 21853 records of 36 bytes > 512 kB
    run_clock_to(20001);
    cache.enforce(1);
    EXPECT_EQ(cache.record_count(), 0u);
    EXPECT_EQ(cache.clock(), 1);
    EXPECT_EQ(dorlin::host::live_blocks(tag), 0u);
}

TEST(tile_cache, renormalising_makes_the_oldest_stamp_1_and_keeps_the_order)
{
    pattern_renderer source = varied();
    tile_cache cache;
    for (int i = 0; i < 10; ++i) cache.lookup(9, 0, 0, source); // stamps 1..10
    cache.lookup(9, 256, 0, source);                             // stamp 11: the oldest
    while (cache.clock() < 256012) cache.lookup(9, 0, 0, source);
    ASSERT_EQ(cache.record(9).stamp, 256011);

    cache.enforce(200); // nothing to evict
    EXPECT_EQ(cache.record(10).stamp, 1);
    EXPECT_EQ(cache.record(9).stamp, 256001);
    EXPECT_EQ(cache.clock(), 256002);
    EXPECT_EQ(cache.pixel_bytes(), 2 * level_tile_bytes);
}

TEST(tile_cache, the_clock_below_256000_is_left_alone)
{
    pattern_renderer source = varied();
    tile_cache cache;
    for (int i = 0; i < 10; ++i) cache.lookup(9, 0, 0, source);
    cache.lookup(9, 256, 0, source);
    while (cache.clock() < 25000) cache.lookup(9, 0, 0, source);
    cache.enforce(200);
    EXPECT_EQ(cache.record(10).stamp, 11);
    EXPECT_EQ(cache.clock(), 25000);
}

// A texture sampled for long without memory pressure never renormalises;
// its clock is renumbered before it could reach the stamps 0 and -1 that
// mean "not rendered" and "uniform".
TEST(tile_cache, a_clock_at_its_ceiling_renumbers_the_stamps_in_their_order)
{
    pattern_renderer source = varied();
    tile_cache cache(100);
    cache.lookup(9, 256, 0, source); // stamp 1: the oldest
    cache.lookup(9, 0, 256, source); // stamp 2
    for (int i = 0; i < 97; ++i) cache.lookup(9, 0, 0, source); // the 99th lookup reaches 100
    EXPECT_EQ(cache.record(10).stamp, 1);
    EXPECT_EQ(cache.record(11).stamp, 2);
    EXPECT_EQ(cache.record(9).stamp, 3);
    EXPECT_EQ(cache.clock(), 4);
    for (int i = 0; i < 1000; ++i) cache.lookup(9, (i % 2) * 256, 256, source);
    EXPECT_EQ(cache.rendered(), 4); // nothing was rendered twice
    EXPECT_EQ(cache.uniform(), 0);
    EXPECT_EQ(dorlin::host::live_blocks(tag), 4u);
    EXPECT_GT(cache.record(12).stamp, cache.record(9).stamp); // the order survives renumbering
    EXPECT_GT(cache.record(9).stamp, cache.record(10).stamp);
}

} // namespace
