// The gradients example: drawn at half size, its ramps, tiles and patterns
// show where they should.
#include "paint_document.hpp"

#include <gtest/gtest.h>

namespace {

using paint_test::drawn_document;
using paint_test::example;
using paint_test::px;

TEST(gradients_example, sky_sun_tiles_and_floor)
{
    drawn_document d(example("gradients.svg"), 256, 256, agg::trans_affine_scaling(0.5));
    auto at = [&](double x, double y) { return d.at(int(x / 2), int(y / 2)); };
    const px top = at(4, 4), low = at(4, 370);
    EXPECT_LT(top.r, 0x30) << "the sky starts dark";
    EXPECT_GT(low.r, 0xa0) << "and warms toward the floor";
    EXPECT_GT(at(256, 208).g, 0xe0) << "the sun's centre is bright";
    // The floor's squares alternate every 32 units (looked at away from
    // their little suns and from the veil's dots).
    const px dark = at(2, 386), light = at(34, 386);
    EXPECT_EQ(dark, (px{0x26, 0x46, 0x53, 255}));
    EXPECT_EQ(light, (px{0x2a, 0x9d, 0x8f, 255}));
    EXPECT_EQ(at(2 + 64, 386), dark);
    EXPECT_EQ(at(2, 386 + 32), light);
    // The two side tiles are copies of one definition.
    EXPECT_EQ(at(24 + 48, 264 + 48), at(392 + 48, 264 + 48));
    for (const px& p : {top, low, dark, light}) EXPECT_EQ(p.a, 255);
}

} // namespace
