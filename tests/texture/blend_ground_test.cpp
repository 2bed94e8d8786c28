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

// Several documents drawn apart in one tile, one of them inside another:
// each lies over the backdrop at its own place alone, as if it were the
// only one, and the backdrop between them stays as it is.
TEST(blend_ground, documents_drawn_apart_in_one_tile_each_lie_on_what_is_below_them)
{
    const auto texture = dorlin::testing::document_texture(dorlin::testing::fixture("texture", "blend_pictures.svg"),
                                                           dorlin::rgba8(128, 128, 128, 255));
    const int side = 32 + 2 * dorlin::tile_border;
    std::vector<std::uint8_t> pixels(std::size_t(side) * side * 4, 0);
    dorlin::rendering_buffer buffer(pixels.data(), unsigned(side), unsigned(side), side * 4);
    // Level 5: one document unit a pixel.
    texture->render_region(5, 0, 0, buffer);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &pixels[(std::size_t(y + dorlin::tile_border) * side + x + dorlin::tile_border) * 4];
        return px{p[2], p[1], p[0], p[3]};
    };
    // Each picture is rgb(60, 180, 230) at alpha 128, c x 128 >> 8 by the
    // drawing rule, multiplied onto nothing inside itself, so kept as it
    // is; each drawn-apart buffer is then laid over what lies below by the
    // compositing rule at full cover, a colour channel d becoming
    // s + ((d k) >> 8) and the alpha 255 - (((255 - d) k) >> 8), with
    // k = 255 less the source's alpha.
    auto lay_over = [](const px& s, const px& d) {
        const int k = 255 - s.a;
        return px{s.r + ((d.r * k) >> 8), s.g + ((d.g * k) >> 8), s.b + ((d.b * k) >> 8), 255 - (((255 - d.a) * k) >> 8)};
    };
    const px picture{60 * 128 >> 8, 180 * 128 >> 8, 230 * 128 >> 8, 128};
    const px backdrop{200, 120, 40, 255};
    const px laid = lay_over(picture, backdrop);
    // The inner picture is laid over the transparent buffer of the one it
    // is in, which is then laid over the backdrop.
    const px laid_twice = lay_over(lay_over(picture, dorlin::testing::clear), backdrop);
    ASSERT_EQ(laid, (px{129, 149, 134, 255}));
    ASSERT_EQ(laid_twice, (px{128, 149, 134, 255}));
    const struct {
        const char* what;
        int x, y;
        px want;
    } probes[] = {
        {"the first picture", 4, 4, laid},
        {"the second picture", 20, 3, laid},
        {"the third picture", 3, 20, laid},
        {"a picture inside a picture", 19, 17, laid_twice},
        {"the picture around it", 19, 22, laid},
        {"between the pictures", 12, 4, backdrop},
        {"below the second picture", 20, 12, backdrop},
        {"beside the last picture", 28, 20, backdrop},
    };
    for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.want) << p.what;
}

} // namespace
