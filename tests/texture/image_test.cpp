// The texture image on its own: what it keeps of its options, the box of
// document space it stretches onto the square, and the tile targets it
// draws.
#include "base/rendering_buffer.hpp"
#include "base/exception.hpp"
#include "texture/image.hpp"
#include "support/base/fixtures.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using dorlin::image;
using dorlin::image_options;
using dorlin::rgba8;

// The document at `path` on opaque black, or on `background`.
image_options options_for(const std::string& path, rgba8 background = rgba8(0, 0, 0, 255))
{
    image_options o;
    o.document_path = path;
    o.background = background;
    return o;
}

std::string fixture(const char* name) { return dorlin::testing::fixture("texture", name); }

// A tile target: (side + 12) pixels square, 4 bytes a pixel.
struct target_block {
    explicit target_block(int side) : side(side + 12), pixels(std::size_t(this->side) * this->side * 4, 0xEE)
    {
        buffer.attach(pixels.data(), unsigned(this->side), unsigned(this->side), this->side * 4);
    }
    // B, G, R, A at (x, y) of the whole block, border included.
    std::uint32_t at(int x, int y) const
    {
        std::uint32_t v;
        std::memcpy(&v, &pixels[(std::size_t(y) * side + x) * 4], 4);
        return v;
    }
    int side;
    std::vector<std::uint8_t> pixels;
    dorlin::rendering_buffer buffer;
};

TEST(image, an_empty_path_reads_nothing_and_keeps_the_options)
{
    image_options o = options_for("", rgba8(3, 2, 1, 128));
    o.memory_budget = 5;
    image img(o);
    EXPECT_FALSE(img.is_valid());
    EXPECT_EQ(dorlin::pack_argb(img.background()), 0x80030201u);
    EXPECT_TRUE(img.cache().has_budget(5));
    EXPECT_EQ(img.root().elements().size(), 0u);
    img.set_background(rgba8(10, 20, 30, 255));
    EXPECT_EQ(dorlin::pack_argb(img.background()), 0xFF0A141Eu);
}

struct box_case {
    const char* file;
    agg::rect_d box;
};

TEST(image, the_texture_box_is_the_sized_svg_at_the_origin_or_else_the_drawing)
{
    const box_case cases[] = {
        {"sized.svg", {0, 0, 200, 100}},
        {"offset_svg.svg", {10, 20, 40, 60}}, // x = 5: not at the origin
        {"percent_svg.svg", {10, 20, 40, 60}}, // a percentage counts as no size
        // A sized outermost svg whose view box has other proportions: its
        // viewport frames the texture (the view box is sliced into it),
        // and a nested svg reports no size.
        {"view_box.svg", {0, 0, 200, 100}},
        // Of the same proportions: the view box frames it.
        {"view_box_same.svg", {10, 20, 30, 30}},
        {"bad_view_box.svg", {0, 0, 200, 100}}, // not four numbers: ignored
    };
    for (const box_case& c : cases) {
        SCOPED_TRACE(c.file);
        image img(options_for(fixture(c.file)));
        EXPECT_TRUE(img.is_valid());
        EXPECT_EQ(img.texture_box().x1, c.box.x1);
        EXPECT_EQ(img.texture_box().y1, c.box.y1);
        EXPECT_EQ(img.texture_box().x2, c.box.x2);
        EXPECT_EQ(img.texture_box().y2, c.box.y2);
    }
}

TEST(image, tile_transform_stretches_the_box_and_moves_to_the_tile)
{
    // Box (0, 0, 200, 100) at level 9 (512 pixels): 2.56 pixels a unit
    // across, 5.12 down. Tile (1, 1) starts at document (100, 50); the
    // border puts that 6 pixels in.
    image img(options_for(fixture("sized.svg")));
    const agg::trans_affine m = img.tile_transform(9, 1, 1);
    double x = 100, y = 50;
    m.transform(&x, &y);
    EXPECT_DOUBLE_EQ(x, 6);
    EXPECT_DOUBLE_EQ(y, 6);
    x = 200, y = 100;
    m.transform(&x, &y);
    EXPECT_DOUBLE_EQ(x, 6 + 256);
    EXPECT_DOUBLE_EQ(y, 6 + 256);
}

TEST(image, a_small_level_is_drawn_with_its_border_in_the_background)
{
    // Level 3: an 8-pixel image in a 20-pixel block. The blue rectangle
    // covers columns 0..3 and rows 0..1 of it; outside the document the
    // border keeps the background.
    image img(options_for(fixture("sized.svg"), rgba8(0, 255, 0, 255)));
    target_block t(8);
    img.render_region(3, 0, 0, t.buffer);
    const std::uint32_t blue = 0xFF0000FFu, white = 0xFFFFFFFFu, green = 0xFF00FF00u;
    EXPECT_EQ(t.at(6, 6), blue);
    EXPECT_EQ(t.at(6 + 3, 6 + 1), blue);
    EXPECT_EQ(t.at(6 + 4, 6 + 1), white);
    EXPECT_EQ(t.at(6 + 3, 6 + 2), white);
    EXPECT_EQ(t.at(6 + 7, 6 + 7), white);
    EXPECT_EQ(t.at(0, 0), green);
    EXPECT_EQ(t.at(5, 10), green);
    EXPECT_EQ(t.at(19, 19), green);
}

TEST(image, a_view_box_met_into_a_wider_viewport_leaves_bands_at_its_sides)
{
    // The 10 x 10 view box met into the 200 x 100 viewport: scale 10, 100
    // units wide, centred from x = 50. The viewport stretched over level 8's
    // 256 pixels: 1.28 pixels a unit across, so the box covers columns 64
    // to 191, all rows; the bands keep the background.
    image img(options_for(fixture("view_box_meet.svg"), rgba8(0, 255, 0, 255)));
    EXPECT_EQ(img.texture_box().x2, 200);
    EXPECT_EQ(img.texture_box().y2, 100);
    target_block t(256);
    img.render_region(8, 0, 0, t.buffer);
    const std::uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u;
    for (int y : {0, 128, 255}) {
        EXPECT_EQ(t.at(6 + 63, 6 + y), green) << "left band, row " << y;
        EXPECT_EQ(t.at(6 + 64, 6 + y), red) << "row " << y;
        EXPECT_EQ(t.at(6 + 191, 6 + y), red) << "row " << y;
        EXPECT_EQ(t.at(6 + 192, 6 + y), green) << "right band, row " << y;
    }
}

TEST(image, documents_without_a_usable_box_are_all_background)
{
    // Nothing drawn, and a box without height.
    for (const char* name : {"only_defs.svg", "flat_line.svg"}) {
        SCOPED_TRACE(name);
        image img(options_for(fixture(name), rgba8(0, 0, 200, 255)));
        EXPECT_TRUE(img.is_valid());
        target_block t(256);
        img.render_region(10, 1, 2, t.buffer);
        for (int y = 0; y < t.side; y += 7)
            for (int x = 0; x < t.side; x += 7) ASSERT_EQ(t.at(x, y), 0xFF0000C8u) << x << "," << y;
    }
}

TEST(image, a_file_that_cannot_be_opened_leaves_the_constructor)
{
    const std::string path = fixture("missing.svg");
    try {
        image img(options_for(path));
        FAIL() << "no exception";
    } catch (const dorlin::document_error& e) {
        EXPECT_EQ(std::string(e.msg()), "Couldn't open file " + path);
    }
}

} // namespace
