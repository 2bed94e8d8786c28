// What the settings block changes on a texture that exists: background and
// its alpha, the default level, forcing it, and the memory read-out with its
// limit, observed through the loaded plug-in and the host's allocator.
#include "hook_texture.hpp"
#include "host_allocator.hpp"
#include "texture/image.hpp"

#include <algorithm>

namespace {

using namespace dorlin::test;
using dorlin::host::allocation_count;
using dorlin::host::live_blocks;
using settings = hook_test;

const char tile_tag[] = "dorlin::image";

// The image lives in the loaded module; this program is built from the same
// headers, so it can read the cache's counters.
const dorlin::tile_cache& cache_of(const plugin_settings& s) { return static_cast<dorlin::image*>(s.instance)->cache(); }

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

TEST_F(settings, used_counts_records_and_inner_pixels_rounded_half_up)
{
    open("squares.svg");
    s.memory_used = 99;
    sample(-0.5f, 0.5f); // one level-9 tile: 13 x 36 + 256 x 256 x 4 bytes
    EXPECT_EQ(cache_of(s).memory_bytes(), 13u * 36 + 262144);
    EXPECT_EQ(s.memory_used, 0);
}

// squares.svg puts a square in every 256-unit cell: each of the 16 tiles of
// level 10 holds pixels, 29 x 36 + 16 x 262144 bytes, 4 MB in all.
class memory_limit : public hook_test {
protected:
    // One sample in every tile of level 10, `rounds` times over.
    void sweep(int rounds)
    {
        for (int i = 0; i < rounds; ++i)
            for (int ty = 0; ty < 4; ++ty)
                for (int tx = 0; tx < 4; ++tx) sample(-0.75f + 0.5f * float(tx), 0.75f - 0.5f * float(ty));
    }
};

TEST_F(memory_limit, is_enforced_once_enough_lookups_have_passed)
{
    open("squares.svg");
    s.default_level = 2;
    s.memory_max = 3;
    sweep(1);
    EXPECT_EQ(s.memory_used, 4) << "too few lookups to look at the limit yet";
    EXPECT_EQ(live_blocks(tile_tag), 16u);
    // Staying in the last tile: once the limit is looked at, the four
    // least recently used tiles go and 12 x 262144 bytes fit in 3 MB.
    for (int i = 0; i < 20000; ++i) sample(0.75f, -0.75f);
    EXPECT_EQ(s.memory_used, 3);
    EXPECT_EQ(live_blocks(tile_tag), 12u);
    // The first row of tiles was swept first: those were the oldest.
    const std::size_t renders = allocation_count();
    sample(-0.75f, 0.25f); // tile (0, 1), kept
    EXPECT_EQ(allocation_count(), renders);
    sample(-0.25f, 0.75f); // tile (1, 0), evicted
    EXPECT_EQ(allocation_count(), renders + 1);
}

TEST_F(memory_limit, zero_never_evicts_but_used_is_kept_current)
{
    open("squares.svg");
    s.default_level = 2;
    s.memory_max = 0;
    sweep(20000 / 16 + 1);
    EXPECT_EQ(s.memory_used, 4);
    EXPECT_EQ(live_blocks(tile_tag), 16u);
}

TEST_F(memory_limit, one_megabyte_while_zooming_deep_stays_bounded)
{
    // Footprints down to the deepest level: its record table alone is
    // over half the budget, so each enforcement empties the cache.
    open("squares.svg");
    s.memory_max = 1;
    std::size_t most_held = 0;
    for (int step = 0; step < 60000; ++step) {
        const float size = 2.0f / float(1 << (8 + (step / 4000) % 9));
        const float dxt[2] = {size, 0}, dyt[2] = {0, size};
        sample(-0.4f + 0.8f * float(step % 97) / 97, 0.3f - 0.6f * float(step % 89) / 89, dxt, dyt);
        most_held = std::max(most_held, live_blocks(tile_tag));
    }
    EXPECT_EQ(s.enable, 1);
    EXPECT_LE(s.memory_used, 1 + 4) << "at most a lookup interval's worth above the limit";
    drop(s);
    EXPECT_EQ(live_blocks(tile_tag), 0u);
}

} // namespace
