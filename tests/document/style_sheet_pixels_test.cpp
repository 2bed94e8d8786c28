// A class-styled document drawn: each square takes the colour its rules
// give it.
#include "document/document_probe.hpp"
#include "render/canvas_scene.hpp"
#include "base/image_buffer.hpp"
#include "render/tree_drawing.hpp"

#include <gtest/gtest.h>

namespace dorlin {
namespace {

using canvas_test::px;

// Draws the fixture once, unscaled, onto a transparent 16 by 16 image and compares four pixels,
// each in the middle of one 8 by 8 quarter. The background has alpha 0, so an expected alpha of
// 255 also shows that something was painted there.
TEST(style_sheet_pixels, squares_draw_in_the_colours_of_their_classes)
{
    document_root root;
    root.load(testing::fixture("document", "style_classes_drawn.svg").c_str());
    owned_image image(16, 16);
    testing::draw_document(root, image.rbuf(), agg::trans_affine(), rgba8(0, 0, 0, 0));
    // The bytes of a pixel lie in the order blue, green, red, alpha and are reordered here for px;
    // x = 12 starts at byte 48 of its row.
    auto at = [&](int x, int y) {
        const agg::int8u* p = image.rbuf().row_ptr(y) + 4 * x;
        return px{p[2], p[1], p[0], p[3]};
    };
    struct {
        const char* what;
        int x, y;
        px expected;
    } cases[] = {
        {".warm", 4, 4, {255, 0, 0, 255}},
        {".cool over its fill attribute", 12, 4, {0, 0, 255, 255}},
        {"g.cool > .warm over .warm", 4, 12, {0, 255, 0, 255}},
        {"no class: inherits the fill .cool gives its group", 12, 12, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.expected) << c.what;
}

} // namespace
} // namespace dorlin
