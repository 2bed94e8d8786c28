// A class-styled document drawn: each square takes the colour its rules
// give it.
#include "support/document/document_probe.hpp"
#include "base/image_buffer.hpp"
#include "support/base/pixels.hpp"
#include "support/render/drawn_document.hpp"

#include <gtest/gtest.h>

namespace dorlin {
namespace {

using testing::px;

TEST(style_sheet_pixels, squares_draw_in_the_colours_of_their_classes)
{
    document_root root;
    root.load(testing::fixture("document", "style_classes_drawn.svg").c_str());
    owned_image image(16, 16);
    // The identity transform maps one document unit to one pixel, and the transparent background
    // makes a square that was never drawn read (0, 0, 0, 0), which none of the cases expects.
    testing::draw_document(root, image.rbuf(), agg::trans_affine(), rgba8(0, 0, 0, 0));
    auto at = [&](int x, int y) { return testing::pixel_at(image.rbuf(), x, y); };
    // Coordinates 4 and 12 are the middles of the two 8-pixel halves of the 16-pixel image, so the
    // four cases probe one quadrant each.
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
