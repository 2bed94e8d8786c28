#include "texture/sampler.hpp"

#include "support/texture/tile_test_renderers.hpp"

#include <gtest/gtest.h>

namespace {

using dorlin::level_choice;
using dorlin::texel;
using dorlin::tile_cache;
using dorlin::testing::grey;
using dorlin::testing::pattern_renderer;

// Level 3 (8 x 8 pixels) as a linear ramp: grey 120 + 8 x column + 2 x row,
// so a pixel's colour and intensity in texel units is 64 times that.
pattern_renderer ramp()
{
    return pattern_renderer([](int, int x, int y) { return grey(120 + 8 * x + 2 * y); });
}

// The texture coordinates of level-3 pixel position (px, py).
float x_at(float px) { return (px + 0.5f) / 4.0f - 1.0f; }
float y_at(float py) { return 1.0f - (py + 0.5f) / 4.0f; }

struct sampling {
    tile_cache cache;
    pattern_renderer source;
    int default_level = 3;

    explicit sampling(pattern_renderer r) : source(std::move(r)) {}
    texel at(float x, float y, int radius, int type = dorlin::extend_edge, float fidelity = 0.0f,
             const float* dxt = nullptr, const float* dyt = nullptr)
    {
        return dorlin::sample(cache, source, default_level, type, x, y, dxt, dyt, radius, fidelity);
    }
};

void expect_grey(const texel& t, std::int32_t value, std::int32_t dx, std::int32_t dy, const char* what)
{
    EXPECT_EQ(t.r, value) << what;
    EXPECT_EQ(t.g, value) << what;
    EXPECT_EQ(t.b, value) << what;
    EXPECT_EQ(t.intensity, value) << what;
    EXPECT_EQ(t.a, 16320) << what;
    EXPECT_EQ(t.dx, dx) << what;
    EXPECT_EQ(t.dy, dy) << what;
}

TEST(sample, filters_by_radius)
{
    // Around pixel (2, 3), grey 142: one column right adds 8 (512 in texel
    // units), one row down adds 2 (128); dy grows upward, toward lower rows.
    struct example {
        const char* what;
        float px, py;
        int radius;
        std::int32_t value, dx, dy;
    };
    const example examples[] = {
        {"nearest", 2.0f, 3.0f, 0, 142 * 64, 512, -128},
        {"nearest, off centre", 2.4f, 3.4f, 0, 142 * 64, 512, -128},
        {"bilinear on a centre", 2.0f, 3.0f, 1, 142 * 64, 512, -128},
        // A quarter of the way to column 3, half way to row 4: grey 145.
        {"bilinear between", 2.25f, 3.5f, 1, 145 * 64, 512, -128},
        // Left of column 0's centre the weight of column 1 is px + 1 = 0.75:
        // 126 x 0.25 + 134 x 0.75.
        {"bilinear left of the first centre", -0.25f, 3.0f, 1, 132 * 64, 512, -128},
        // Radius 2 on a centre is the 2 x 2 average up and left of it:
        // (132 + 140 + 134 + 142) / 4.
        {"radius 2 on a centre", 2.0f, 3.0f, 2, 137 * 64, 512, -128},
    };
    for (const example& e : examples) {
        sampling s(ramp());
        expect_grey(s.at(x_at(e.px), y_at(e.py), e.radius), e.value, e.dx, e.dy, e.what);
    }
}

TEST(sample, slopes_come_from_the_right_and_lower_neighbours)
{
    // One white pixel on black, sampled on the centre of pixel (2, 3).
    struct example {
        int x, y, radius;
        std::int32_t intensity, dx, dy;
    };
    const example examples[] = {
        {3, 3, 0, 0, 8160, 8160},     // right: brighter toward +x, and toward +y in its row
        {2, 4, 0, 0, -8160, -8160},   // below: darker toward +y and along the lower row
        {1, 3, 0, 0, 0, 0},           // left: not read
        {2, 3, 0, 16320, -8160, 8160},
        {3, 3, 1, 0, 16320, 0},       // on the centre only the upper row and left column weigh
        {2, 4, 1, 0, 0, -16320},
        {2, 2, 1, 0, 0, 0},           // above: not read
    };
    for (const example& e : examples) {
        sampling s(pattern_renderer([&](int, int x, int y) { return x == e.x && y == e.y ? grey(255) : grey(0); }));
        const texel t = s.at(x_at(2.0f), y_at(3.0f), e.radius);
        EXPECT_EQ(t.intensity, e.intensity) << e.x << "," << e.y << " radius " << e.radius;
        EXPECT_EQ(t.dx, e.dx) << e.x << "," << e.y << " radius " << e.radius;
        EXPECT_EQ(t.dy, e.dy) << e.x << "," << e.y << " radius " << e.radius;
    }
}

TEST(sample, radius_4_weighs_pixels_1_3_3_1_eighths_around_the_centre)
{
    // One white pixel on black; sampling exactly on the centre of (4, 4)
    // reads columns and rows 2 to 5 with weights 1, 3, 3, 1 over 8.
    struct example {
        int x, y;
        std::int32_t value;
    };
    const example examples[] = {
        {2, 2, 16320 / 64},     // 1/8 x 1/8
        {3, 3, 16320 * 9 / 64}, // 3/8 x 3/8
        {1, 4, 0},              // outside the reach
        {4, 6, 0},
    };
    for (const example& e : examples) {
        sampling s(pattern_renderer([&](int, int x, int y) { return x == e.x && y == e.y ? grey(255) : grey(0); }));
        const texel t = s.at(x_at(4.0f), y_at(4.0f), 4);
        EXPECT_EQ(t.intensity, e.value) << e.x << "," << e.y;
        EXPECT_EQ(t.r, e.value) << e.x << "," << e.y;
    }
}

TEST(sample, extend_types_place_coordinates_outside_the_square)
{
    struct example {
        int type;
        float in, out;
        bool kept;
    };
    const example examples[] = {
        {dorlin::extend_edge, 7.0f, 1.0f, true},       {dorlin::extend_edge, -3.0f, -1.0f, true},
        {dorlin::extend_edge, 1.0f, 1.0f, true},       {dorlin::extend_repeat, 1.5f, -0.5f, true},
        {dorlin::extend_repeat, -1.5f, 0.5f, true},    {dorlin::extend_repeat, -1.0f, -1.0f, true},
        {dorlin::extend_clip, 1.0001f, 1.0f, false},   {dorlin::extend_clip, 1.0f, 1.0f, true},
        {dorlin::extend_clip, -1.0001f, -1.0f, false},
    };
    for (const example& e : examples) {
        float v = e.in;
        EXPECT_EQ(dorlin::place_coordinate(e.type, v), e.kept) << e.type << " " << e.in;
        EXPECT_EQ(v, e.out) << e.type << " " << e.in;
    }
}

TEST(sample, extend_types_pick_the_columns)
{
    const float row3 = y_at(3.0f);
    struct example {
        int type;
        float x;
        std::int32_t value; // 0: nothing there
    };
    const example examples[] = {
        {dorlin::extend_edge, 7.0f, (120 + 56 + 6) * 64}, // the right edge column 7
        {dorlin::extend_clip, 1.0f, (120 + 56 + 6) * 64},
        {dorlin::extend_clip, 1.0001f, 0},
        {dorlin::extend_repeat, 1.5f, (120 + 8 + 6) * 64},  // -0.5: pixel 1.5
        {dorlin::extend_repeat, -1.5f, (120 + 40 + 6) * 64}, // 0.5: pixel 5.5
    };
    for (const example& e : examples) {
        sampling s(ramp());
        const texel t = s.at(e.x, row3, 0, e.type);
        EXPECT_EQ(t.r, e.value) << e.type << " " << e.x;
        EXPECT_EQ(t.a, e.value ? 16320 : 0) << e.type << " " << e.x;
    }
    sampling s(ramp());
    const texel clipped = s.at(0.0f, -1.0001f, 1, dorlin::extend_clip);
    EXPECT_EQ(clipped.intensity, 0);
    EXPECT_EQ(clipped.a, 0);
    EXPECT_EQ(s.cache.record_count(), 0u); // nothing looked up
}

TEST(sample, reads_the_tile_that_holds_the_pixel)
{
    // Level 10, pixel (300, 600): tile (1, 2), at (44, 88) inside it.
    sampling s(pattern_renderer([](int, int x, int y) { return grey((x + 2 * y) & 255); }));
    s.default_level = 10;
    const texel t = s.at(300.5f / 512.0f - 1.0f, 1.0f - 600.5f / 512.0f, 0);
    expect_grey(t, 220 * 64, 64, -128, "level 10");
    ASSERT_EQ(s.source.calls.size(), 1u);
    EXPECT_EQ(s.source.calls[0].tile_x, 1);
    EXPECT_EQ(s.source.calls[0].tile_y, 2);
}

TEST(sample, choose_level_from_the_footprint)
{
    const float unset = -1.0f;
    struct example {
        const char* what;
        float dxt[2], dyt[2];
        int cached_max;
        int level;
        std::uint32_t footprint;
    };
    const float n255 = 2.0f / 255.5f;
    const example examples[] = {
        {"det 1/65536", {1.0f / 256, 0}, {0, 1.0f / 256}, 0, 10, 512},
        {"det 1/16384", {1.0f / 128, 0}, {0, 1.0f / 128}, 0, 9, 256},
        {"255 across", {n255, 0}, {0, n255}, 0, 8, 255},
        {"bigger than the square", {4, 0}, {0, 4}, 0, 1, 0},
        {"no extent", {0, 0}, {0, 0}, 5, 9, 512},
        {"thin, empty cache", {1, 0}, {1, 1e-6f}, 0, 0, 1},
        {"thin, within the cached levels", {1, 0}, {1, 1e-6f}, 12, 11, 2000},
        {"a line", {1, 0}, {2, 0}, 3, 3, 8},
        {"past the highest level", {1e-10f, 0}, {0, 1e-10f}, 0, 24, 16777216},
        {"no footprint", {unset, unset}, {unset, unset}, 0, 9, 512},
    };
    for (const example& e : examples) {
        const bool given = e.dxt[0] != unset;
        const level_choice c = dorlin::choose_level(given ? e.dxt : nullptr, given ? e.dyt : nullptr, 9, e.cached_max);
        EXPECT_EQ(c.level, e.level) << e.what;
        EXPECT_EQ(c.footprint, e.footprint) << e.what;
    }
}

TEST(sample, the_default_level_stays_within_the_pyramid)
{
    const struct {
        int default_level, level;
    } examples[] = {{-12, 0}, {0, 0}, {16, 16}, {24, 24}, {40, 24}};
    for (const auto& e : examples) {
        const level_choice c = dorlin::choose_level(nullptr, nullptr, e.default_level, 0);
        EXPECT_EQ(c.level, e.level) << e.default_level;
        EXPECT_EQ(c.footprint, std::uint32_t(1) << e.level) << e.default_level;
    }
}

TEST(sample, fidelity_share_of_the_finer_level)
{
    struct example {
        float fidelity;
        std::uint32_t footprint;
        std::uint32_t share;
    };
    const example examples[] = {
        {-0.5f, 512, 0},      // at the coarser side: none
        {-0.5f, 768, 4096},   // half way, half weight
        {-0.01f, 1023, 16188}, // 16352 x 16220 / 16384
        {-1.5f, 768, 2730},   // levels 8 and 10: 10922 x 4096 / 16384
        {-1.0f, 1000, 0},
    };
    for (const example& e : examples)
        EXPECT_EQ(dorlin::fine_level_share(level_choice{10, e.footprint}, e.fidelity), e.share)
            << e.fidelity << " " << e.footprint;
}

TEST(sample, fidelity_blends_neighbouring_levels)
{
    // Every level one grey, 10 x its number: the level read shows directly.
    const float side = 2.0f / 768.5f; // 768 pixels across: level 10
    const float dxt[2] = {side, 0}, dyt[2] = {0, side};
    struct example {
        float fidelity;
        bool footprint;
        std::int32_t value;
    };
    const example examples[] = {
        {0.0f, true, 100 * 64},
        {-1.0f, true, 90 * 64},
        {-0.5f, true, (5760 * 12288 + 6400 * 4096) >> 14},  // 9 and 10, share 4096
        {-1.5f, true, (5120 * 13654 + 6400 * 2730) >> 14},  // 8 and 10, share 2730
        {-5.0f, false, 30 * 64},                            // level 3 has nothing 5 below
    };
    for (const example& e : examples) {
        sampling s(pattern_renderer([](int level, int, int) { return grey(10 * level); }));
        const texel t = s.at(0.1f, 0.2f, 1, dorlin::extend_edge, e.fidelity, e.footprint ? dxt : nullptr,
                             e.footprint ? dyt : nullptr);
        EXPECT_EQ(t.r, e.value) << e.fidelity;
        EXPECT_EQ(t.intensity, e.value) << e.fidelity;
        EXPECT_EQ(t.dx, 0) << e.fidelity;
    }
}

TEST(sample, a_thin_footprint_never_grows_the_pyramid)
{
    sampling s(ramp());
    const float dxt[2] = {1.0f, 0.0f}, dyt[2] = {1.0f, 1e-6f};
    s.at(0.0f, 0.0f, 1, dorlin::extend_edge, 0.0f, dxt, dyt);
    EXPECT_EQ(s.cache.max_level(), 0);
    EXPECT_EQ(s.cache.record_count(), 1u);
    ASSERT_EQ(s.source.calls.size(), 1u);
    EXPECT_EQ(s.source.calls[0].width, 13u); // level 0: one pixel and its border
}

TEST(sample, a_coordinate_that_is_not_a_number_stays_on_the_square)
{
    sampling s(ramp());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int type : {dorlin::extend_edge, dorlin::extend_repeat})
        EXPECT_EQ(s.at(nan, y_at(3.0f), 0, type).r, (120 + 6) * 64) << type; // column 0
    EXPECT_EQ(s.at(nan, 0.0f, 0, dorlin::extend_clip).a, 0);
}

} // namespace
