/*
 * Checks the tile cache's bookkeeping from outside, pairing it with a renderer that records its
 * calls and an allocator that counts live blocks. A lookup takes a level and a pixel position, and
 * the tests then compare three views of it: the returned tile, the cache's own counters and the
 * allocator's. The live counts are read through static calls and so outlast a cache, which is why
 * each cache must be destroyed before the next count starts from zero. The later tests set a
 * budget and follow which tiles are evicted.
 */
#include "texture/tile_cache.hpp"

#include "support/texture/counted_pixels.hpp"
#include "support/texture/tile_test_renderers.hpp"

#include <gtest/gtest.h>

namespace {

using dorlin::tile;
using dorlin::tile_cache;
using dorlin::test::counted_pixels;
using dorlin::testing::grey;
using dorlin::testing::pattern_renderer;

// Every pixel different: no tile comes out uniform.
pattern_renderer varied()
{
    // The value grows by 1 per column and wraps at 256, so neighbours in a row differ, which keeps
    // the cache from reducing a tile to a single pixel.
    return pattern_renderer([](int, int x, int y) { return grey((x + 3 * y) & 255); });
}

// What the cache charges for a record apart from its pixels. A full tile is therefore charged 36 +
// 262144 = 262180 bytes, the figure the budget tests count with.
const std::uint64_t record_bytes = 36;
const std::uint64_t level_tile_bytes = 256 * 256 * 4;
const std::size_t level_block_bytes = 268 * 268 * 4;
const std::uint64_t megabyte = 1 << 20;

TEST(tile_cache, first_lookup_makes_one_record_and_renders_a_bordered_block)
{
    struct example {
        int level;
        unsigned px, py;
        int tile_x, tile_y;
        unsigned block, side;
    };
    // Tile indices are the pixel position divided by 256: at level 10, (300, 600) falls in tile
    // (1, 2). Level 3 is only 8 pixels wide, so its single tile has side 8 and its block 8 + 2 x 6
    // = 20.
    const example examples[] = {
        {3, 5, 2, 0, 0, 20, 8},
        {8, 255, 255, 0, 0, 268, 256},
        {9, 300, 10, 1, 0, 268, 256},
        {10, 300, 600, 1, 2, 268, 256},
        {11, 2047, 0, 7, 0, 268, 256},
        // The deepest level: a tile in its far corner costs one record too.
        {24, 16777215, 16777000, 65535, 65535, 268, 256},
    };
    for (const example& e : examples) {
        pattern_renderer source = varied();
        tile_cache cache(counted_pixels::allocator());
        const tile& t = cache.lookup(e.level, e.px, e.py, source);
        EXPECT_EQ(cache.record_count(), 1u) << "level " << e.level;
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
        // Tile origins are multiples of 256, so the expected value is 0 in every row; a view
        // starting one column too far right would read 1.
        EXPECT_EQ(t.view.row_ptr(0)[0], (x0 + 3 * y0) & 255);
        EXPECT_EQ(cache.pixel_bytes(), e.side * e.side * 4);
        EXPECT_EQ(cache.memory_bytes(), record_bytes + e.side * e.side * 4);
        // The allocator holds the bordered block, 268 x 268 x 4 = 287296 bytes for a full tile,
        // while the cache charges only the inner 262144. The two figures must not be swapped.
        EXPECT_EQ(counted_pixels::live_bytes(), std::size_t(e.block) * e.block * 4);
        EXPECT_EQ(cache.rendered(), 1u);
        EXPECT_EQ(cache.uniform(), 0u);
    }
    EXPECT_EQ(counted_pixels::live_bytes(), 0u);
}

TEST(tile_cache, a_second_lookup_renders_nothing_and_finds_the_same_record)
{
    pattern_renderer source = varied();
    tile_cache cache(counted_pixels::allocator());
    const tile& first = cache.lookup(9, 0, 0, source);
    // Pixel (511, 511) lies in tile (1, 1). Adding that second record must not move the first,
    // since its address is compared below.
    cache.lookup(9, 511, 511, source);
    const tile& again = cache.lookup(9, 10, 20, source);
    EXPECT_EQ(source.calls.size(), 2u);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(cache.record_count(), 2u);
}

TEST(tile_cache, a_tile_of_one_colour_keeps_one_pixel)
{
    pattern_renderer source([](int, int, int) { return dorlin::rgba8(10, 20, 30, 40); });
    tile_cache cache(counted_pixels::allocator());
    const tile& t = cache.lookup(10, 0, 0, source);
    EXPECT_TRUE(t.uniform());
    EXPECT_EQ(t.pixels, t.inline_pixel);
    // The first byte holds the colour's third argument and the last byte its fourth, so the stored
    // order is not the argument order.
    EXPECT_EQ(t.inline_pixel[0], 30);
    EXPECT_EQ(t.inline_pixel[3], 40);
    EXPECT_EQ(t.view.buf(), nullptr);
    EXPECT_EQ(cache.pixel_bytes(), 0u);
    EXPECT_EQ(cache.memory_bytes(), record_bytes);
    EXPECT_EQ(cache.rendered(), 1u);
    EXPECT_EQ(cache.uniform(), 1u);
    // The block drawn to discover the single colour has already been given back, though the cache
    // is still alive.
    EXPECT_EQ(counted_pixels::live_bytes(), 0u);
}

TEST(tile_cache, a_tile_that_differs_only_in_its_border_holds_pixels)
{
    // Level 9, tile (0, 0): a different colour just right of its last column.
    pattern_renderer source([](int, int x, int) { return x == 256 ? grey(1) : grey(0); });
    tile_cache cache(counted_pixels::allocator());
    const tile& t = cache.lookup(9, 0, 0, source);
    // Columns 0 to 255 are all one grey, but column 256 is in the border, and a single kept pixel
    // could not reproduce it. The uniformity test therefore has to cover the whole block.
    EXPECT_TRUE(t.holds_pixels());
    EXPECT_EQ(cache.pixel_bytes(), level_tile_bytes);
}

TEST(tile_cache, a_failed_render_leaves_no_record_and_nothing_allocated)
{
    pattern_renderer source = varied();
    source.fail = true;
    tile_cache cache(counted_pixels::allocator());
    EXPECT_THROW(cache.lookup(9, 0, 0, source), std::runtime_error);
    // Counted while the cache still exists, so the failing lookup itself must release the block
    // rather than leave it to the destructor.
    EXPECT_EQ(counted_pixels::live_bytes(), 0u);
    EXPECT_EQ(cache.find(9, 0, 0), nullptr);
    EXPECT_EQ(cache.record_count(), 0u);
    EXPECT_EQ(cache.memory_bytes(), 0u);
    EXPECT_EQ(cache.rendered(), 0u);
    source.fail = false;
    // The failure is not remembered: the same cache renders the same tile once the source works
    // again.
    EXPECT_TRUE(cache.lookup(9, 0, 0, source).holds_pixels());
}

TEST(tile_cache, flush_and_destruction_give_every_block_back)
{
    pattern_renderer source = varied();
    {
        tile_cache cache(counted_pixels::allocator());
        for (unsigned i = 0; i < 4; ++i) cache.lookup(10, i * 256, 0, source);
        EXPECT_EQ(counted_pixels::live_blocks(), 4u);
        cache.flush();
        EXPECT_EQ(counted_pixels::live_blocks(), 0u);
        EXPECT_EQ(cache.record_count(), 0u);
        EXPECT_EQ(cache.max_level(), 0);
        EXPECT_EQ(cache.memory_bytes(), 0u);
        EXPECT_EQ(cache.rendered(), 0u);
        // The next lookup starts over.
        cache.lookup(10, 0, 0, source);
        EXPECT_EQ(cache.record_count(), 1u);
        // The source's call list is not touched by a flush: four renders before it and one after
        // make 5.
        EXPECT_EQ(source.calls.size(), 5u);
        EXPECT_EQ(counted_pixels::live_blocks(), 1u);
    }
    EXPECT_EQ(counted_pixels::live_blocks(), 0u);
}

// A tile holding pixels costs 36 + 262144 bytes: three fit in 1 MB
// (786540 bytes), a fourth (1048720) does not.
TEST(tile_cache, under_pressure_the_clock_gives_a_second_chance_to_tiles_read_since_it_passed)
{
    pattern_renderer source = varied();
    tile_cache cache(counted_pixels::allocator());
    cache.set_budget(1);
    cache.lookup(9, 0, 0, source);     // A
    cache.lookup(9, 256, 0, source);   // B
    cache.lookup(9, 0, 256, source);   // C
    EXPECT_EQ(cache.evicted(), 0u);
    // D: every tile was read since it came, so the hand clears A, B and C
    // in one turn and takes A, the first it comes back to.
    cache.lookup(9, 256, 256, source); // D
    EXPECT_EQ(cache.find(9, 0, 0), nullptr);
    EXPECT_EQ(cache.evicted(), 1u);
    // B is read again; the hand, at B, passes it (clearing its bit) and
    // takes C.
    cache.lookup(9, 300, 10, source);
    // A tile of another level competes for the same budget and is served by the same hand.
    cache.lookup(10, 0, 0, source);    // E
    // Unlike lookup, find takes tile indices: (1, 0) is the tile that pixel (300, 10) was read
    // from.
    EXPECT_NE(cache.find(9, 1, 0), nullptr) << "B was read since the hand passed";
    EXPECT_EQ(cache.find(9, 0, 1), nullptr) << "C was not";
    EXPECT_NE(cache.find(9, 1, 1), nullptr);
    EXPECT_NE(cache.find(10, 0, 0), nullptr);
    EXPECT_EQ(cache.evicted(), 2u);
    EXPECT_EQ(source.calls.size(), 5u);
    // Five renders less two evictions leave B, D and E, 786540 bytes.
    EXPECT_EQ(cache.memory_bytes(), 3 * (record_bytes + level_tile_bytes));
}

TEST(tile_cache, the_budget_holds_after_every_tile_added)
{
    struct example {
        int megabytes;
        std::size_t most_tiles; // tiles holding pixels that fit
    };
    // 1 MB: 3 x 262180 bytes; 2 MB: 7 (1835260 of 2097152).
    const example examples[] = {{1, 3}, {2, 7}};
    for (const example& e : examples) {
        pattern_renderer source = varied();
        tile_cache cache(counted_pixels::allocator());
        cache.set_budget(e.megabytes);
        std::size_t most_held = 0;
        for (unsigned i = 0; i < 64; ++i) {
            // Level 11 is 8 tiles a side, so the 64 steps visit each tile once, row by row, and
            // every lookup has to render.
            cache.lookup(11, (i % 8) * 256, (i / 8) * 256, source);
            EXPECT_LE(cache.memory_bytes(), std::uint64_t(e.megabytes) * megabyte) << i;
            most_held = std::max(most_held, counted_pixels::live_blocks());
        }
        EXPECT_EQ(most_held, e.most_tiles) << e.megabytes;
        EXPECT_EQ(cache.record_count(), e.most_tiles);
        // Each tile added beyond the limit costs exactly one eviction: 64 - 3 = 61 for 1 MB and 64
        // - 7 = 57 for 2 MB.
        EXPECT_EQ(cache.evicted(), 64 - e.most_tiles);
    }
}

TEST(tile_cache, no_budget_keeps_every_tile_and_lowering_one_evicts_at_once)
{
    pattern_renderer source = varied();
    tile_cache cache(counted_pixels::allocator());
    // Zero means no limit, not an empty cache.
    cache.set_budget(0);
    for (unsigned i = 0; i < 16; ++i) cache.lookup(10, (i % 4) * 256, (i / 4) * 256, source);
    EXPECT_EQ(counted_pixels::live_blocks(), 16u);
    EXPECT_EQ(cache.memory_bytes(), 16 * (record_bytes + level_tile_bytes));
    cache.set_budget(2);
    // No lookup comes in between, so set_budget itself evicts: 9 of the 16 tiles go, and the 7
    // left take 1835260 bytes.
    EXPECT_EQ(counted_pixels::live_blocks(), 7u);
    EXPECT_LE(cache.memory_bytes(), 2 * megabyte);
}

} // namespace
