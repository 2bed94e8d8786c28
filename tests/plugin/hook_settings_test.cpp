// What the settings block changes on a texture that exists: background and
// its alpha, the default level, forcing it, and the memory read-out with its
// limit, observed through the loaded plug-in and the host's allocator.
#include "support/plugin/hook_texture.hpp"
#include "host_allocator.hpp"
#include "plugin/block_image.hpp"

#include <algorithm>

namespace {

using namespace dorlin::test;
using dorlin::host::allocation_count;
using dorlin::host::live_blocks;
using settings = hook_test;

const char tile_tag[] = "dorlin::image";

// The image lives in the loaded module; this program is built from the same
// headers, so it can read the cache's counters.
const dorlin::tile_cache& cache_of(const plugin_settings& s) { return static_cast<dorlin::plugin::block_image*>(s.instance)->cache(); }

struct background_case {
    float alpha;
    unsigned expected_alpha;
};

TEST_F(settings, alpha_below_one_becomes_the_background_opacity)
{
    // only_defs draws nothing: every sample is the background, as a texel of
    // (10, 20, 30, a) reported with colour premultiplied by alpha.
    const background_case cases[] = {{1.0f, 255}, {1.5f, 255}, {0.5f, 128}, {0.0f, 0}};
    for (const background_case& c : cases) {
        SCOPED_TRACE(c.alpha);
        s = dorlin::test::loaded_plugin().default_settings();
        open("only_defs.svg");
        s.background[0] = 10;
        s.background[1] = 20;
        s.background[2] = 30;
        s.alpha = c.alpha;
        result_array r = sample(0, 0);
        const int a = int(c.expected_alpha) << 6, red = 10 << 6;
        EXPECT_EQ(r[4], float(a) / 16384);
        const int premultiplied = a > 0 && a < 16383 ? (red * a) >> 14 : red;
        EXPECT_EQ(r[1], float(premultiplied) / 16384);
        drop(s);
    }
}

TEST_F(settings, a_new_background_flushes_the_tiles_and_a_new_level_keeps_them)
{
    open("squares.svg");
    sample(-0.5f, 0.5f);
    ASSERT_EQ(s.enable, 1);
    const std::size_t held = live_blocks(tile_tag);
    ASSERT_GT(held, 0u);

    s.default_level = 2; // level 10
    sample(-0.5f, 0.5f);
    EXPECT_GE(cache_of(s).max_level(), 10);
    const std::size_t with_both_levels = live_blocks(tile_tag);
    EXPECT_GT(with_both_levels, held) << "the level-9 tile is kept";

    s.alpha = 0.5f;
    const std::size_t renders = allocation_count();
    sample(-0.5f, 0.5f);
    EXPECT_EQ(live_blocks(tile_tag), 1u) << "everything went, one tile came back";
    EXPECT_EQ(allocation_count(), renders + 1);
}

TEST_F(settings, settings_that_give_the_same_background_keep_the_tiles)
{
    open("squares.svg");
    s.alpha = 1.0f;
    const result_array before = sample(-0.5f, 0.5f);
    ASSERT_EQ(s.enable, 1);
    const std::size_t held = live_blocks(tile_tag), renders = allocation_count();

    // The unused fourth byte, and an alpha past 1 (opaque, as 1 is).
    s.background[3] = 99;
    s.alpha = 2.0f;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(sample(-0.5f, 0.5f), before);
    EXPECT_EQ(live_blocks(tile_tag), held);
    EXPECT_EQ(allocation_count(), renders) << "nothing rendered again";

    s.background[0] = 1; // a new colour
    sample(-0.5f, 0.5f);
    EXPECT_EQ(allocation_count(), renders + 1) << "flushed, and the tile rendered again";
}

TEST_F(settings, only_exactly_one_forces_the_default_level)
{
    // A footprint of a 512-pixel view picks level 10; the default is 9.
    const float dxt[2] = {2.0f / 512, 0}, dyt[2] = {0, 2.0f / 512};
    for (int force : {0, 1, 2, -1}) {
        SCOPED_TRACE(force);
        s = dorlin::test::loaded_plugin().default_settings();
        open("only_defs.svg");
        s.force_default_level = force;
        sample(0, 0, dxt, dyt);
        EXPECT_EQ(cache_of(s).max_level(), force == 1 ? 9 : 10);
        drop(s);
    }
}

// squares.svg puts a square in every 256-unit cell: each of the 16 tiles of
// level 10 holds pixels and costs 36 + 256 x 256 x 4 = 262180 bytes.
class memory_limit : public hook_test {
protected:
    static constexpr std::size_t tile_bytes = 36 + 262144;

    void open_level_10(int memory_max)
    {
        open("squares.svg");
        s.default_level = 2;
        s.memory_max = memory_max;
    }
    // One sample in tile `i` of level 10, counted row by row.
    void sample_tile(int i) { sample(-0.75f + 0.5f * float(i % 4), 0.75f - 0.5f * float(i / 4)); }
};

TEST_F(memory_limit, used_counts_records_and_inner_pixels_rounded_half_up)
{
    // k tiles: k x 262180 bytes over 2^20, rounded half up. 2 and 6 tiles
    // (0.50007 and 1.50021 MB) tell rounding from truncation.
    const struct {
        int tiles;
        std::int32_t shown;
    } examples[] = {{1, 0}, {2, 1}, {4, 1}, {5, 1}, {6, 2}, {16, 4}};
    open_level_10(0);
    s.memory_used = 99;
    int sampled = 0;
    for (const auto& e : examples) {
        while (sampled < e.tiles) sample_tile(sampled++);
        EXPECT_EQ(cache_of(s).memory_bytes(), std::uint64_t(e.tiles) * tile_bytes) << e.tiles;
        EXPECT_EQ(s.memory_used, e.shown) << e.tiles << " tiles";
    }
}

TEST_F(memory_limit, holds_whenever_a_tile_is_added_and_evicts_in_clock_order)
{
    // 3 MB holds 11 tiles (2884000 bytes); a twelfth would need 3146160.
    open_level_10(3);
    for (int i = 0; i < 16; ++i) {
        sample_tile(i);
        EXPECT_LE(s.memory_used, 3) << i;
        EXPECT_LE(live_blocks(tile_tag), 11u) << i;
    }
    EXPECT_EQ(live_blocks(tile_tag), 11u);
    EXPECT_EQ(cache_of(s).memory_bytes(), 11 * tile_bytes);
    // No tile was read twice: the twelfth tile's turn of the hand cleared
    // every bit and took tile 0, each tile after took the next. Tiles 5 to
    // 15 are kept, 0 to 4 went.
    const std::size_t renders = allocation_count();
    sample_tile(5);
    EXPECT_EQ(allocation_count(), renders);
    sample_tile(4);
    EXPECT_EQ(allocation_count(), renders + 1);
}

TEST_F(memory_limit, zero_never_evicts_but_used_is_kept_current)
{
    open_level_10(0);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 16; ++i) sample_tile(i);
    EXPECT_EQ(s.memory_used, 4);
    EXPECT_EQ(live_blocks(tile_tag), 16u);
    EXPECT_EQ(cache_of(s).evicted(), 0u);
}

TEST_F(memory_limit, lowering_mem_max_evicts_at_the_next_sample)
{
    open_level_10(0);
    for (int i = 0; i < 16; ++i) sample_tile(i);
    s.memory_max = 1;
    sample_tile(15);
    EXPECT_EQ(s.memory_used, 1);
    EXPECT_LE(live_blocks(tile_tag), 3u);
}

TEST_F(memory_limit, one_megabyte_holds_at_every_step_of_a_zoom_to_the_deepest_level)
{
    // Footprints from level 8 down to level 24, around a point on the edge
    // of a square so that every level has tiles holding pixels. At no step
    // may more than the three tiles that fit be held, nor "Used: " pass 1.
    open("squares.svg");
    s.memory_max = 1;
    std::size_t most_held = 0;
    int most_shown = 0;
    for (int step = 0; step < 17 * 400; ++step) {
        const int level = 8 + step / 400;
        const float size = 2.0f / float(1 << level);
        const float dxt[2] = {size, 0}, dyt[2] = {0, size};
        // The square at 64..192 has its left edge at x = -0.875.
        const float x = -0.875f + size * float(step % 23 - 11), y = 0.75f - size * float(step % 19 - 9);
        sample(x, y, dxt, dyt);
        ASSERT_EQ(s.enable, 1);
        most_held = std::max(most_held, live_blocks(tile_tag));
        most_shown = std::max(most_shown, s.memory_used);
        ASSERT_LE(live_blocks(tile_tag), 3u) << "step " << step;
        ASSERT_LE(s.memory_used, 1) << "step " << step;
    }
    EXPECT_GE(cache_of(s).max_level(), 24);
    EXPECT_GE(most_held, 1u);
    EXPECT_EQ(most_shown, 1);
    drop(s);
    EXPECT_EQ(live_blocks(tile_tag), 0u);
}

} // namespace
