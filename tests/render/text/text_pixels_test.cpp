// Glyphs drawn into pixels: inside a glyph the fill colour is exact, outside
// and in a glyph's counter nothing is drawn, and a text's bounding box is
// the box of its outlines.
#include "base/image_buffer.hpp"
#include "render/raster_canvas.hpp"
#include "support/render/drawn_document.hpp"
#include "compile/element_bounds.hpp"
#include "support/base/pixels.hpp"
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

class drawn_text : public ::testing::Test {
protected:
    static constexpr unsigned width = 200;
    static constexpr unsigned height = 100;

    void SetUp() override
    {
        root.load(text_fixture("pixels.svg").c_str());
        dorlin::testing::draw_document(root, image.rbuf(), agg::trans_affine(), rgba8(0, 0, 0, 0));
    }
    px at(int x, int y) const { return pixel_at(image.rbuf(), x, y); }

    document_root root;
    owned_image image{width, height};
    // The file's glyph boxes: where each probe must find ink or none.
    font_file sans{"DejaVu Sans"};
};

TEST_F(drawn_text, glyphs_cover_their_outline_and_nothing_else)
{
    const px red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0};
    const font_file::pixel_box block = sans.pixel_bounds(0x2588);
    const font_file::pixel_box ring = sans.pixel_bounds('O');
    const int mid_block = int(80 + (block.y1 + block.y2) / 2);
    const int mid_ring = int(80 + (ring.y1 + ring.y2) / 2);
    const struct {
        const char* what;
        int x, y;
        px expected;
    } probes[] = {
        {"inside the block", int(10 + (block.x1 + block.x2) / 2), mid_block, red},
        {"block, near its left edge", int(10 + block.x1) + 2, mid_block, red},
        {"block, near its top", int(10 + (block.x1 + block.x2) / 2), int(80 + block.y1) + 2, red},
        {"left of the block", int(10 + block.x1) - 2, mid_block, clear},
        {"above the block", int(10 + (block.x1 + block.x2) / 2), int(80 + block.y1) - 2, clear},
        {"the ring's left side", int(100 + ring.x1) + 4, mid_ring, blue},
        {"the ring's counter", int(100 + (ring.x1 + ring.x2) / 2), mid_ring, clear},
        {"right of the ring", int(100 + ring.x2) + 2, mid_ring, clear},
    };
    for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.what << " at " << p.x << ", " << p.y;
}

TEST_F(drawn_text, the_bounding_box_is_the_box_of_the_outlines)
{
    auto& text = static_cast<graphic_element&>(*by_id(root, "block"));
    const agg::rect_d box = bounding_box(text);
    const font_file::pixel_box block = sans.pixel_bounds(0x2588);
    // The file's box is rounded outward to whole em pixels.
    EXPECT_GE(box.x1, 10 + block.x1);
    EXPECT_LT(box.x1, 10 + block.x1 + 1);
    EXPECT_LE(box.x2, 10 + block.x2);
    EXPECT_GT(box.x2, 10 + block.x2 - 1);
    EXPECT_GE(box.y1, 80 + block.y1);
    EXPECT_LE(box.y2, 80 + block.y2);
}

} // namespace

namespace {

TEST(odd_text, extreme_values_load_and_draw_without_harm)
{
    document_root root;
    root.load(text_fixture("odd_values.svg").c_str());
    owned_image image(100, 100);
    dorlin::testing::draw_document(root, image.rbuf(), agg::trans_affine(), rgba8(0, 0, 0, 0));

    const struct {
        const char* id;
        std::size_t glyphs;
    } cases[] = {
        {"size_zero", 2},  {"lists_longer", 2}, {"lists_only", 0},   {"empty_text", 0},
        {"empty_path", 0}, {"dot_path", 0},     {"offset_huge", 0},  {"unknown_code", 3},
        {"mode_unknown", 2}, {"percent_negative", 0},
        {"offset_overflow", 0}, {"loop_offset_overflow", 0}, {"own_path_empty", 0}, {"point_circle_path", 0},
    };
    // Glyphs with an outline; characters no face covers draw the face's
    // missing-glyph box.
    auto inked = [&](const char* id) {
        std::size_t n = 0;
        for (const placed_glyph& g : glyphs_of(root, id)) n += g.box.x1 <= g.box.x2;
        return n;
    };
    for (const auto& c : cases) EXPECT_EQ(inked(c.id), c.glyphs) << c.id;
    // Extreme sizes and positions still place their glyphs.
    EXPECT_EQ(glyphs_of(root, "size_huge").size(), 2u);
    EXPECT_EQ(glyphs_of(root, "far_away").size(), 3u);
    // An offset past every number places nothing, not even off the path.
    EXPECT_TRUE(glyphs_of(root, "loop_offset_overflow").empty());
    // So far along a loop that rounding decides where the glyphs stand.
    EXPECT_LE(glyphs_of(root, "loop_offset_huge").size(), 2u);
}

} // namespace
