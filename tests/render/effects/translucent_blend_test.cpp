// The per-pixel blend over translucent backdrops and sources, held against
// the compositing definition: with cb, cs the premultiplied colours, Cb, Cs
// the straight ones, ab, as the alphas,
//   co = cs (1 - ab) + cb (1 - as) + as ab B(Cb, Cs),  ao = as + ab (1 - as),
// the source's colour and alpha first scaled by cover / 255. The engine
// works it in single precision and rounds once, as it stores: each channel
// to the nearest of the 256 levels (a half up), the colour no more than
// the alpha. Both ways a blend is reached are checked: blend_pixel with
// the premultiplied store, and a row composited with the mode, which
// takes tables, kept pairs and four lanes at once on its way.
#include "base/image_buffer.hpp"
#include "render/effects/blend_modes.hpp"
#include "render/effects/composite.hpp"
#include "render/effects/pixel_values.hpp"
#include "support/base/pixels.hpp"
#include "support/render/blend_reference.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using dorlin::blend_mode;
using dorlin::owned_image;
using dorlin::testing::px;

// The definition in double precision: each channel as a number of levels,
// not yet rounded.
struct exact_pixel {
    double c[4]; // r, g, b, a
};

exact_pixel defined_blend(blend_mode mode, const px& backdrop, const px& source, unsigned cover)
{
    const double k = cover / 255.0;
    const double ab = backdrop.a / 255.0, as = source.a / 255.0 * k;
    const double cb[3] = {backdrop.r / 255.0, backdrop.g / 255.0, backdrop.b / 255.0};
    const double cs[3] = {source.r / 255.0 * k, source.g / 255.0 * k, source.b / 255.0 * k};
    dorlin::testing::straight_colour straight_b{}, straight_s{};
    for (int ch = 0; ch < 3; ++ch) {
        straight_b[std::size_t(ch)] = ab > 0 ? cb[ch] / ab : 0;
        straight_s[std::size_t(ch)] = as > 0 ? cs[ch] / as : 0;
    }
    const dorlin::testing::straight_colour mixed = dorlin::testing::reference_blend(mode, straight_b, straight_s);
    exact_pixel e;
    for (int ch = 0; ch < 3; ++ch)
        e.c[ch] = 255 * (cs[ch] * (1 - ab) + cb[ch] * (1 - as) + as * ab * mixed[std::size_t(ch)]);
    e.c[3] = 255 * (as + ab * (1 - as));
    return e;
}

// The nearest level, a half up, within 0..255.
int level(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : int(std::floor(v + 0.5)); }

// Whether `got` is the definition rounded as the engine rounds: a channel
// within a thousandth of a level of a half may have gone either way in
// single precision; every other one has exactly one right answer.
::testing::AssertionResult rounds_from(const px& got, const exact_pixel& e)
{
    const int values[4] = {got.r, got.g, got.b, got.a};
    const int alpha_low = level(e.c[3] - 1e-3), alpha_high = level(e.c[3] + 1e-3);
    for (int ch = 0; ch < 4; ++ch) {
        int low = level(e.c[ch] - 1e-3), high = level(e.c[ch] + 1e-3);
        if (ch < 3) {
            low = std::min(low, alpha_low);
            high = std::min(high, alpha_high);
        }
        if (values[ch] < low || values[ch] > high)
            return ::testing::AssertionFailure() << "channel " << ch << " is " << values[ch] << ", the definition gives "
                                                 << e.c[ch] << " levels (alpha " << e.c[3] << ")";
    }
    return ::testing::AssertionSuccess();
}

px blended_alone(blend_mode mode, const px& backdrop, const px& source)
{
    owned_image b(1, 1), s(1, 1), out(1, 1);
    dorlin::testing::set_pixel(b.rbuf(), 0, 0, backdrop);
    dorlin::testing::set_pixel(s.rbuf(), 0, 0, source);
    dorlin::write_premultiplied(out.rbuf().row_ptr(0),
                                dorlin::blend_pixel(mode, dorlin::read_premultiplied(b.rbuf().row_ptr(0)),
                                                    dorlin::read_premultiplied(s.rbuf().row_ptr(0))));
    return dorlin::testing::pixel_at(out.rbuf(), 0, 0);
}

std::string mode_name(blend_mode mode) { return std::string(dorlin::testing::blend_mode_names[int(mode)]); }

TEST(translucent_blend, worked_pixels)
{
    // Pixels are premultiplied (r, g, b, a) bytes. Multiply, the first
    // row, worked out: ab = 128/255, as = 64/255, Cb = (100, 50, 0) / 128
    // = (0.78125, 0.390625, 0), Cs = (64, 0, 32) / 64 = (1, 0, 0.5), so
    // B = (0.78125, 0, 0); in levels red is 64 x 127/255 + 100 x 191/255 +
    // 64 x 128/255 x 0.78125 = (8128 + 19100 + 6400) / 255 = 131.87, green
    // 50 x 191/255 = 37.45, blue 32 x 127/255 = 15.94, alpha 64 + 128 -
    // 64 x 128/255 = 159.87: (132, 37, 16, 160). At cover 102 the source
    // is 0.4 of itself, as = 25.6/255: red 25.6 x 127/255 + 100 x
    // 229.4/255 + 25.6 x 128/255 x 0.78125 = 12.75 + 89.96 + 10.04 =
    // 112.75, alpha 25.6 + 128 - 25.6 x 128/255 = 140.75. Hue: Cb = (1,
    // 0.5, 0) has Sat 1 and Lum 0.595, Cs = (0, 0.5, 1) Lum 0.405;
    // SetSat(Cs, 1) = Cs, and SetLum adds 0.19: (0.19, 0.69, 1.19), which
    // ClipColor (max 1.19 > 1) pulls to 0.595 + (C - 0.595) x 0.405 /
    // 0.595 = (0.3193, 0.6597, 1). With 128 x 128/255 = 64.25 levels of
    // both, red is 128 x 127/255 + 64.25 x 0.3193 = 63.75 + 20.52 = 84.27,
    // green 64 x 127/255 x 2 + 64.25 x 0.6597 = 106.13, blue 128 x 127/255
    // + 64.25 = 128.00, alpha 191.75: (84, 106, 128, 192).
    struct example {
        blend_mode mode;
        px backdrop, source;
        unsigned cover;
        px expected;
    };
    const example examples[] = {
        {blend_mode::multiply, {100, 50, 0, 128}, {64, 0, 32, 64}, 255, {132, 37, 16, 160}},
        {blend_mode::multiply, {100, 50, 0, 128}, {64, 0, 32, 64}, 102, {113, 45, 6, 141}},
        {blend_mode::screen, {128, 128, 128, 128}, {0, 64, 128, 128}, 255, {128, 160, 192, 192}},
        {blend_mode::overlay, {200, 100, 20, 255}, {64, 32, 0, 64}, 255, {214, 100, 15, 255}},
        {blend_mode::darken, {128, 0, 64, 128}, {64, 64, 64, 64}, 255, {160, 32, 96, 160}},
        {blend_mode::lighten, {30, 60, 90, 200}, {0, 20, 40, 64}, 255, {30, 65, 107, 214}},
        {blend_mode::color_dodge, {64, 32, 0, 128}, {0, 64, 100, 128}, 255, {64, 80, 50, 192}},
        {blend_mode::color_burn, {255, 128, 64, 255}, {32, 64, 128, 128}, 255, {255, 64, 64, 255}},
        {blend_mode::hard_light, {40, 80, 120, 128}, {100, 10, 60, 200}, 255, {90, 29, 112, 228}},
        {blend_mode::soft_light, {32, 96, 128, 128}, {128, 0, 64, 128}, 255, {112, 84, 160, 192}},
        {blend_mode::difference, {128, 64, 0, 128}, {0, 64, 128, 255}, 255, {128, 64, 128, 255}},
        {blend_mode::exclusion, {60, 120, 10, 128}, {64, 10, 30, 64}, 255, {94, 121, 38, 160}},
        {blend_mode::hue, {128, 64, 0, 128}, {0, 64, 128, 128}, 255, {84, 106, 128, 192}},
        {blend_mode::saturation, {200, 100, 50, 255}, {0, 32, 64, 64}, 255, {213, 96, 37, 255}},
        {blend_mode::color, {64, 128, 32, 128}, {128, 0, 0, 128}, 255, {160, 107, 59, 192}},
        {blend_mode::luminosity, {0, 0, 128, 128}, {64, 64, 0, 64}, 255, {60, 60, 128, 160}},
        // Over nothing the source shows as it is; nothing leaves the
        // backdrop as it was.
        {blend_mode::multiply, {0, 0, 0, 0}, {64, 0, 32, 64}, 255, {64, 0, 32, 64}},
        {blend_mode::hue, {50, 100, 150, 200}, {0, 0, 0, 0}, 255, {50, 100, 150, 200}},
    };
    for (const example& e : examples) {
        const std::string what = mode_name(e.mode) + " at cover " + std::to_string(e.cover);
        ASSERT_TRUE(rounds_from(e.expected, defined_blend(e.mode, e.backdrop, e.source, e.cover))) << what;
        if (e.cover == 255) {
            EXPECT_EQ(blended_alone(e.mode, e.backdrop, e.source), e.expected) << what;
        }
        owned_image on(1, 1), laid(1, 1);
        dorlin::testing::set_pixel(on.rbuf(), 0, 0, e.backdrop);
        dorlin::testing::set_pixel(laid.rbuf(), 0, 0, e.source);
        dorlin::composite(on.rbuf(), laid.rbuf(), 0, 0, dorlin::pixel_rect{0, 0, 0, 0}, e.cover, e.mode);
        EXPECT_EQ(dorlin::testing::pixel_at(on.rbuf(), 0, 0), e.expected) << what << ", composited";
    }
}

// Every mode over every pair of a grid of pixels: alphas from nothing to
// opaque, each with colours that are the alpha itself, a part of it and
// none, so that channels meet both ends of the straight colours and every
// order of the three.
TEST(translucent_blend, every_mode_over_a_grid_of_alphas_follows_the_definition)
{
    std::vector<px> pixels = {{0, 0, 0, 0}};
    for (int a : {1, 64, 128, 200, 255}) {
        pixels.push_back({a, a / 2, 0, a});
        pixels.push_back({0, a / 4, a, a});
        pixels.push_back({a * 3 / 4, a * 3 / 4, a / 3, a});
    }
    const int n = int(pixels.size());
    const int w = n * n;
    for (int m = int(blend_mode::multiply); m <= int(blend_mode::luminosity); ++m)
        for (unsigned cover : {255u, 128u}) {
            const auto mode = blend_mode(m);
            // One row holds every pair, the backdrop changing slowest.
            owned_image on(w, 1), laid(w, 1);
            for (int x = 0; x < w; ++x) {
                dorlin::testing::set_pixel(on.rbuf(), x, 0, pixels[std::size_t(x / n)]);
                dorlin::testing::set_pixel(laid.rbuf(), x, 0, pixels[std::size_t(x % n)]);
            }
            dorlin::composite(on.rbuf(), laid.rbuf(), 0, 0, dorlin::pixel_rect{0, 0, w - 1, 0}, cover, mode);
            for (int x = 0; x < w; ++x) {
                const px& b = pixels[std::size_t(x / n)];
                const px& s = pixels[std::size_t(x % n)];
                const exact_pixel e = defined_blend(mode, b, s, cover);
                const px got = dorlin::testing::pixel_at(on.rbuf(), x, 0);
                ASSERT_TRUE(rounds_from(got, e))
                    << mode_name(mode) << " at cover " << cover << ": " << s << " over " << b << " gives " << got;
                if (cover == 255) {
                    ASSERT_EQ(blended_alone(mode, b, s), got) << mode_name(mode) << ": " << s << " over " << b;
                }
            }
        }
}

} // namespace
