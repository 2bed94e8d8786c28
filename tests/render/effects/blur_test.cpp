// Gaussian blur: deviations as read, their radii in device pixels, and the
// blurred working buffer.
#include "effect_document.hpp"

#include "document/elements/effects/filter_element.hpp"
#include "document/elements/effects/gaussian_blur.hpp"
#include "effect_place.hpp"
#include "render/effects/gaussian_blur.hpp"
#include "render/effects/req_filter.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "base/image_buffer.hpp"
#include "base/pixel_format.hpp"

#include <agg_blur.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace effects_test {
namespace {

using dorlin::fe_gaussian_blur;

TEST(gaussian_blur, deviations_are_read_doubled)
{
    effect_document d("blur.svg", 8, 8);
    struct row {
        const char* id;
        double x, y;
    } cases[] = {
        {"one", 4, 4},
        {"comma", 4, 0},    // horizontal only
        {"spaces", 6, 10},
        {"blanks", 2, 4},   // blanks inside the values are dropped
        {"negative", 10, 10}, // the negative first value is replaced
        {"zero", 0, -1},    // a single 0 leaves y unset: no blur
        {"lengths", 2 * 90 / 25.4, 2 * 90 / 25.4},
        {"unset", -1, -1},
    };
    for (const row& c : cases) {
        auto& blur = d.by_id<fe_gaussian_blur>(c.id);
        EXPECT_NEAR(blur.x_deviation(), c.x, 1e-4) << c.id;
        EXPECT_NEAR(blur.y_deviation(), c.y, 1e-4) << c.id;
    }
}

TEST(gaussian_blur, radii_are_the_deviations_moved_to_the_device)
{
    struct row {
        agg::trans_affine m;
        double x, y;
        unsigned rx, ry;
    } cases[] = {
        {agg::trans_affine(), 4, 4, 4, 4},
        {agg::trans_affine_scaling(2, 0.5), 6, 10, 12, 5},
        {agg::trans_affine_rotation(agg::pi / 2), 4, 0, 4, 0}, // lengths, not components
        {agg::trans_affine(), 260, 260, 260, 260},
        {agg::trans_affine_scaling(1e300), 4, 4, 1u << 20, 1u << 20}, // bounded
    };
    for (const row& c : cases) {
        unsigned rx = 0, ry = 0;
        dorlin::blur_radii(c.m, c.x, c.y, rx, ry);
        EXPECT_EQ(rx, c.rx) << c.x;
        EXPECT_EQ(ry, c.ry) << c.y;
    }
}

TEST(gaussian_blur, a_small_radius_spreads_an_edge_by_the_triangular_kernel)
{
    // Radius 4: weights 5 - |k| over k = -4..4, sum 25, divided as the stack
    // blur does, (sum x 328) >> 13. Column 10 is the first opaque one; a
    // pixel sees opaque neighbours from 10 on: alpha (255 x S x 328) >> 13
    // with S = 1, 3, 6, 10, 15, 19, 22, 24, 25 for columns 6..14.
    effect_document d("blur.svg", 64, 40);
    auto canvas = d.canvas();
    auto& filter = d.by_id<dorlin::filter_element>("soft");
    effect_place place(filter, d.by_id<dorlin::graphic_element>("edge"), *canvas);
    dorlin::req_filter effect(dorlin::frame_of(filter), place);
    ASSERT_EQ(effect.region().x, 6);
    run_steps(filter, effect, d.root());
    const agg::int8u* row = effect.buffer("").image()->rbuf().row_ptr(20);
    const int expected[] = {10, 30, 61, 102, 153, 193, 224, 245, 255};
    for (int column = 6; column <= 14; ++column) {
        const agg::int8u* p = row + 4 * (column - 6);
        EXPECT_EQ(p[3], expected[column - 6]) << column;
        EXPECT_EQ(p[0] + p[1] + p[2], 0) << column; // black stays black
    }
}

TEST(gaussian_blur, a_large_radius_blurs_recursively_along_the_one_axis_long_enough)
{
    // A region one pixel wide whose edge pixels are repeated: too narrow
    // for a horizontal pass, so the strip spreads only vertically, over
    // the whole column, and nothing reaches the next column.
    effect_document d("blur.svg", 64, 64);
    d.draw();
    EXPECT_EQ(d.at(0, 2).r, 0);
    EXPECT_GT(d.at(0, 2).a, 0);   // above the strip
    EXPECT_LT(d.at(0, 30).a, 255); // inside it
    EXPECT_EQ(d.at(1, 30), clear);
}

TEST(gaussian_blur, the_subregion_goes_on_past_its_edges_as_its_edge_mode_says)
{
    // Radius 2: weights 1 2 3 2 1 over columns c - 2 .. c + 2, divided as
    // the stack blur does, (sum x 456) >> 12. The subregion 10..13 holds
    // 255 255 0 0 (the black outside it is not read). Past its edges:
    //   none:      0 0 | 255 255 0 0 | 0 0        sums 5 5 3 1
    //   duplicate: 255 255 | 255 255 0 0 | 0 0    sums 8 6 3 1
    //   wrap:      0 0 | 255 255 0 0 | 255 255    sums 5 5 4 4
    // giving alphas 141, 227, 170, 113, 85 and 28 (sum x 255 x 456 >> 12),
    // which laid onto clear pixels show 255 - ((255 x (255 - a)) >> 8):
    // 142, 228, 171, 114, 86 and 29.
    effect_document d("blur_edges.svg", 30, 20);
    d.draw();
    const px a142{0, 0, 0, 142}, a228{0, 0, 0, 228}, a171{0, 0, 0, 171}, a114{0, 0, 0, 114}, a86{0, 0, 0, 86},
        a29{0, 0, 0, 29};
    struct band {
        const char* mode;
        int row;
        px columns[6]; // 9 .. 14
    } bands[] = {
        {"none", 1, {clear, a142, a142, a86, a29, clear}},
        {"duplicate", 6, {clear, a228, a171, a86, a29, clear}},
        {"wrap", 11, {clear, a142, a142, a114, a114, clear}},
        {"an unknown word: none", 16, {clear, a142, a142, a86, a29, clear}},
    };
    for (const band& b : bands)
        for (int k = 0; k < 6; ++k) EXPECT_EQ(d.at(9 + k, b.row), b.columns[k]) << b.mode << ", column " << 9 + k;
}

} // namespace
} // namespace effects_test

namespace effects_test {
namespace {

TEST(gaussian_blur, an_alpha_mask_blurred_alone_is_what_the_library_makes_of_all_four_channels)
{
    // A mask of scattered alpha (colour 0, as SourceAlpha is) through the
    // library's four-channel triangular blur and through the alpha-only
    // one: the same bytes, colour still 0, for radii from 1 to the largest,
    // one axis, both, and images narrower than the kernel.
    struct row {
        unsigned width, height, rx, ry;
    } cases[] = {{40, 30, 1, 1}, {40, 30, 5, 0}, {40, 30, 0, 7}, {64, 48, 13, 4}, {7, 90, 30, 30}, {300, 20, 254, 2}};
    for (const row& c : cases) {
        dorlin::owned_image mask(c.width, c.height), expected(c.width, c.height);
        unsigned seed = 12345;
        for (unsigned i = 0; i < c.height; ++i)
            for (unsigned j = 0; j < c.width; ++j) {
                seed = seed * 1103515245u + 12345u;
                agg::int8u* p = mask.rbuf().row_ptr(int(i)) + 4 * j;
                p[0] = p[1] = p[2] = 0;
                p[3] = agg::int8u((seed >> 16) % 3 == 0 ? (seed >> 8) & 255 : 0);
            }
        std::memcpy(expected.rbuf().buf(), mask.rbuf().buf(), std::size_t(c.width) * c.height * 4);
        dorlin::pixfmt_bgra32_pre all(expected.rbuf());
        agg::stack_blur_rgba32(all, c.rx, c.ry);
        dorlin::blur_alpha(mask.rbuf(), c.rx, c.ry, false);
        EXPECT_EQ(std::memcmp(mask.rbuf().buf(), expected.rbuf().buf(), std::size_t(c.width) * c.height * 4), 0)
            << c.width << "x" << c.height << " radii " << c.rx << "," << c.ry;
    }
}

} // namespace
} // namespace effects_test

namespace effects_test {
namespace {

TEST(gaussian_blur, a_radius_far_past_what_the_buffer_holds_leaves_nothing)
{
    // An axis's largest weight is at most 1 / (sigma sqrt(2 pi) - 1), with
    // sigma half the radius; a blurred pixel gathers at most the product
    // of both axes' times the alpha's sum. Black squares on 64 x 64:
    //   8 x 8 (sum 16320), radius 2^20: 7.61e-7 squared x 16320 = 9.4e-9
    //   8 x 8, radius 1000: 7.985e-4 squared x 16320 = 0.0104
    //   62 x 62 (sum 980220), radius 1000: x 6.376e-7 = 0.625, not below 1/2
    //   62 x 62, radius 2^20: 5.7e-7
    //   8 x 8, radius 300 across only: 1 / 375 x 16320 = 43.5 (about five
    //   levels stay in each of its rows)
    //   8 x 8 in the first column, radius 2^20: the edge pixels repeated
    //   past the buffer are opaque, so the sum has no bound.
    struct row {
        int x, size;
        unsigned rx, ry;
        bool nothing;
    } cases[] = {
        {28, 8, 1u << 20, 1u << 20, true}, {28, 8, 1000, 1000, true},          {1, 62, 1000, 1000, false},
        {1, 62, 1u << 20, 1u << 20, true}, {28, 8, 300, 0, false},             {0, 8, 1u << 20, 1u << 20, false},
    };
    for (const row& c : cases) {
        dorlin::owned_image image(64, 64);
        std::memset(image.rbuf().buf(), 0, 64 * 64 * 4);
        for (int i = c.x; i < c.x + c.size; ++i)
            for (int j = c.x; j < c.x + c.size; ++j) image.rbuf().row_ptr(i)[4 * j + 3] = 255;
        EXPECT_EQ(dorlin::blurs_to_nothing(image.rbuf(), c.rx, c.ry), c.nothing) << c.size << " radius " << c.rx;
        if (!c.nothing) continue;
        dorlin::blur_pixels(image.rbuf(), c.rx, c.ry);
        const agg::int8u* p = image.rbuf().buf();
        EXPECT_EQ(std::count(p, p + 64 * 64 * 4, agg::int8u(0)), 64 * 64 * 4) << c.size << " radius " << c.rx;
    }
}

TEST(gaussian_blur, a_huge_blur_function_draws_nothing)
{
    // blur(1e9px) on a 16 x 16 square: the radius is capped at 2^20 pixels
    // and the square's alpha sum, 65280, times 7.61e-7 squared is 3.8e-8.
    effect_document d("huge_blur.svg", 64, 64);
    d.draw();
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3) EXPECT_EQ(d.at(x, y), clear) << x << "," << y;
}

} // namespace
} // namespace effects_test
