/*
 * Checks texels, whose channels are fixed-point numbers with 16384 standing for 1.0, from their
 * making to the floats handed to the host. A byte becomes a channel by a multiplication by 64, so
 * 255 gives 16320, a little under one. The host's slots hold intensity, red, green, blue, alpha,
 * the two slopes and a zero, in that order.
 */
#include "base/texel.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using dorlin::texel;

std::array<float, 8> host_result(const texel& t)
{
    std::array<float, 8> out;
    // No expected result holds -1, so a slot that write_host_result() leaves alone shows up in the
    // comparison.
    out.fill(-1.0f);
    EXPECT_EQ(dorlin::write_host_result(t, out.data()), 3);
    return out;
}

TEST(texel, from_a_pixel_reads_bytes_in_blue_green_red_alpha_order)
{
    const std::uint8_t pixel[4] = {10, 20, 30, 40}; // B, G, R, A
    const texel t = dorlin::texel_from_pixel(pixel);
    EXPECT_EQ(t.r, 30 * 64);
    EXPECT_EQ(t.g, 20 * 64);
    EXPECT_EQ(t.b, 10 * 64);
    EXPECT_EQ(t.a, 40 * 64);
    EXPECT_EQ(t.intensity, (1920 + 1280 + 640) / 3);
    EXPECT_EQ(t.dx, 0);
    EXPECT_EQ(t.dy, 0);
}

TEST(texel, host_results)
{
    struct example {
        agg::rgba8 colour;
        std::array<float, 8> expected;
    };
    const float opaque = 0.99609375f; // 16320 / 16384
    // Colour is multiplied by alpha in integers and cut: (16320 * 16320) >> 14 = 16256, or
    // 0.9921875. Intensity is the mean of the unmultiplied channels, multiplied by alpha only as a
    // float, hence opaque * opaque for white.
    const example examples[] = {
        {agg::rgba8(255, 255, 255, 255),
         {opaque * opaque, 0.9921875f, 0.9921875f, 0.9921875f, opaque, 0, 0, 0}},
        {agg::rgba8(255, 0, 0, 255), {0.3307342529296875f, 0.9921875f, 0, 0, opaque, 0, 0, 0}},
        // Transparent: colour stays unmultiplied, intensity goes to 0.
        {agg::rgba8(200, 100, 50, 0), {0, 200 / 256.0f, 100 / 256.0f, 50 / 256.0f, 0, 0, 0, 0}},
        {agg::rgba8(0, 0, 0, 0), {0, 0, 0, 0, 0, 0, 0, 0}},
        // Half alpha: colour is premultiplied, (12800 * 8192) >> 14 = 6400.
        {agg::rgba8(200, 0, 0, 128), {(8192 / 16384.0f) * (4266 / 16384.0f), 6400 / 16384.0f, 0, 0, 0.5f, 0, 0, 0}},
    };
    for (const example& e : examples) {
        const auto got = host_result(dorlin::texel_from(e.colour));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], e.expected[i]) << "slot " << i << " of colour " << int(e.colour.r) << ","
                                             << int(e.colour.g) << "," << int(e.colour.b) << "," << int(e.colour.a);
    }
}

TEST(texel, alpha_16383_and_above_is_not_premultiplied)
{
    texel t;
    t.r = 8000;
    t.a = 16383;
    EXPECT_EQ(host_result(t)[1], 8000 / 16384.0f);
    // One step lower the multiplication takes place, and its shift drops the fraction: (8000 *
    // 16382) >> 14 = 7999.
    t.a = 16382;
    EXPECT_EQ(host_result(t)[1], float((8000 * 16382) >> 14) / 16384.0f);
}

TEST(texel, slopes_reach_the_host_after_the_colour)
{
    texel t = dorlin::texel_from(agg::rgba8(0, 0, 0, 255));
    t.dx = -4096;
    t.dy = 8192;
    const auto got = host_result(t);
    EXPECT_EQ(got[5], -0.25f);
    EXPECT_EQ(got[6], 0.5f);
    EXPECT_EQ(got[7], 0.0f);
}

TEST(texel, mixing_shifts_colour_and_divides_slopes)
{
    texel t, u;
    t.intensity = 0;
    u.intensity = 16320;
    t.r = 3;
    u.r = 0;
    t.dx = -3;
    u.dx = 0;
    t.dy = 5;
    u.dy = -7;
    // The weight is the share of the second texel, from 0 to 16384, so 8192 takes half of each.
    const texel half = dorlin::mix(t, u, 8192);
    EXPECT_EQ(half.intensity, 8160);
    EXPECT_EQ(half.r, 1);   // 1.5 rounds down
    EXPECT_EQ(half.dx, -1); // -1.5 rounds toward zero, not down
    EXPECT_EQ(half.dy, -1); // (5 - 7) / 2

    const texel none = dorlin::mix(t, u, 0);
    EXPECT_EQ(none.intensity, 0);
    EXPECT_EQ(none.dx, -3);
    const texel all = dorlin::mix(t, u, 16384);
    EXPECT_EQ(all.intensity, 16320);
    EXPECT_EQ(all.dy, -7);
}

} // namespace
