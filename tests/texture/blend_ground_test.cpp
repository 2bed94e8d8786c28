// A document in which some group blends is an isolated group over
// transparent, laid onto the image's background colour afterwards; so is a
// document drawn as a picture, over what it is drawn on. The source
// rgb(60, 180, 230) multiplied with the grey ground or the backdrop
// rgb(200, 120, 40) would darken it.
#include "support/base/fixtures.hpp"
#include "support/base/pixels.hpp"
#include "support/texture/document_texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using dorlin::testing::px;

void expect_near(const px& got, const px& want, const std::string& what)
{
    EXPECT_NEAR(got.r, want.r, 1) << what;
    EXPECT_NEAR(got.g, want.g, 1) << what;
    EXPECT_NEAR(got.b, want.b, 1) << what;
    EXPECT_EQ(got.a, want.a) << what;
}

TEST(blend_ground, the_document_blends_over_transparent_and_then_lies_on_the_ground)
{
    const auto texture = dorlin::testing::document_texture(dorlin::testing::fixture("texture", "blend_on_ground.svg"),
                                                           dorlin::rgba8(128, 128, 128, 255));
    dorlin::image& img = *texture;
    const int side = 8 + 2 * dorlin::tile_border;
    std::vector<std::uint8_t> pixels(std::size_t(side) * side * 4, 0);
    dorlin::rendering_buffer buffer(pixels.data(), unsigned(side), unsigned(side), side * 4);
    // Level 3: the 16 x 24 document onto 8 x 8 pixels, inside the border;
    // rows 0..2 show its first band, 3..5 the second, 6 and 7 the third.
    img.render_region(3, 0, 0, buffer);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &pixels[(std::size_t(y + dorlin::tile_border) * side + x + dorlin::tile_border) * 4];
        return px{p[2], p[1], p[0], p[3]};
    };
    expect_near(at(3, 1), px{60, 180, 230, 255}, "opaque, not multiplied with the ground");
    // fill-opacity 0.5 is alpha 128: (128 x c + 127 x 128) / 255.
    auto over_ground = [](int c) { return int(std::lround((128.0 * c + 127.0 * 128) / 255.0)); };
    expect_near(at(3, 4), px{over_ground(60), over_ground(180), over_ground(230), 255},
                "half transparent, laid over the ground");
    // A picture that is a document is an isolated group of its own: its
    // multiply doesn't reach the backdrop it is drawn on.
    expect_near(at(3, 7), px{60, 180, 230, 255}, "a document drawn as a picture blends inside itself");
}

} // namespace
