// Small documents of shapes loaded, drawn into a tile canvas and measured.
// Every shape sits on whole pixels, so the expected pixels are the fill or
// stroke colour (full coverage) or untouched.
#include "support/document/document_probe.hpp"
#include "document/document_root.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/elements/shapes/ellipse_element.hpp"
#include "document/elements/shapes/path_element.hpp"
#include "document/elements/shapes/rect_element.hpp"
#include "compile/bbox_canvas.hpp"
#include "compile/element_bounds.hpp"
#include "base/image_buffer.hpp"
#include "render/raster_canvas.hpp"
#include "support/base/pixels.hpp"
#include "support/render/drawn_document.hpp"
#include "base/exception.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dorlin;

using dorlin::testing::black;
using dorlin::testing::blue;
using dorlin::testing::clear;
using dorlin::testing::expect_pixels;
using dorlin::testing::px;
using dorlin::testing::red;
using dorlin::testing::white;
constexpr px green = dorlin::testing::lime;

std::string fixture(const char* name) { return dorlin::testing::fixture("shapes", name); }

// A fixture of tests/fixtures/shapes drawn once onto transparent black at
// one pixel per user unit.
class drawn_document : public dorlin::testing::drawn_document {
public:
    drawn_document(const char* name, unsigned width, unsigned height)
        : dorlin::testing::drawn_document(fixture(name), width, height)
    {
    }
    graphic_element& by_id(const char* id) { return document_image::by_id<graphic_element>(id); }
};

// An element's bounding box, as a row of a table.
struct box_row {
    const char* id;
    double x1, y1, x2, y2;
    double tolerance = 1e-3;
};

template <std::size_t N>
void expect_boxes(drawn_document& d, const box_row (&cases)[N])
{
    for (const box_row& c : cases) {
        const agg::rect_d box = bounding_box(d.by_id(c.id));
        EXPECT_NEAR(box.x1, c.x1, c.tolerance) << c.id;
        EXPECT_NEAR(box.y1, c.y1, c.tolerance) << c.id;
        EXPECT_NEAR(box.x2, c.x2, c.tolerance) << c.id;
        EXPECT_NEAR(box.y2, c.y2, c.tolerance) << c.id;
    }
}

TEST(shape_document, each_shape_draws_its_geometry)
{
    drawn_document d("basic_shapes.svg", 32, 16);
    expect_pixels(d, {
        {"rect inside", 1, 1, red},
        {"rect edge", 3, 3, red},
        {"right of rect", 4, 1, clear},
        {"circle, pixel within the radius", 9, 1, green},
        {"ellipse centre row", 16, 2, blue},
        {"below the ellipse", 16, 4, clear},
        {"stroked line", 21, 1, white},
        {"stroked line, second row", 23, 2, white},
        {"past the line's butt end", 24, 2, clear},
        {"a line with only a fill shows nothing", 27, 1, clear},
        {"polyline stroke", 3, 7, red},
        {"polyline is open: no closing diagonal", 3, 11, clear},
        {"polygon is closed: the diagonal is stroked", 11, 11, red},
        {"polygon is not filled", 12, 9, clear},
        {"path with relative lines, filled", 17, 9, green},
    });
}

TEST(shape_document, bounding_boxes_cover_the_flattened_geometry)
{
    drawn_document d("basic_shapes.svg", 32, 16);
    const box_row cases[] = {
        {"rect", 0, 0, 4, 4},
        {"circle", 8, 0, 12, 4},
        {"ellipse", 14, 1.5, 18, 3.5},
        {"line", 20, 2, 24, 2}, // the stroke's width is not in it
        {"polyline", 0, 8, 6, 14},
        {"path", 16, 8, 20, 12},
        // The curve's peak, not its control point at y 18; measured on the
        // curve as flattened in user units, within the flattening tolerance.
        {"curve", 22, 8, 32, 13, 0.5},
    };
    expect_boxes(d, cases);
}

// A row of a dashed line: '1' where the pixel is black, '0' elsewhere.
std::string inked_row(const drawn_document& d, int y, int width)
{
    std::string row;
    for (int x = 0; x < width; ++x) row += d.at(x, y) == black ? '1' : '0';
    return row;
}

TEST(shape_document, odd_dash_lists_repeat_and_negative_offsets_count_back)
{
    drawn_document d("dashes.svg", 16, 8);
    // 2,2,4 becomes 2,2,4,2,2,4: dashes at 0-2, 4-8 and 10-12.
    const std::string first = "1100111100110000";
    // Offset -4 starts the period of 16 at 12, in the gap 12-16: gap to 4,
    // then dashes at 4-6, 8-12 and 14-16.
    const std::string second = "0000110011110011";
    EXPECT_EQ(inked_row(d, 1, 16), first);
    EXPECT_EQ(inked_row(d, 5, 16), second);
}

TEST(shape_document, dash_percentages_are_of_the_viewports_diagonal_measure)
{
    drawn_document d("dash_percentages.svg", 28, 4);
    // The 28 x 4 viewport measures sqrt((28^2 + 4^2) / 2) = 20: dashes and
    // gaps of 2, the offset -2 starting the period of 4 in its gap.
    const std::string outer = "0011001100110011001100110011";
    // The same list in the 14 x 2 viewport, sqrt((14^2 + 2^2) / 2) = 10:
    // dashes and gaps of 1, the offset 1 starting in the first gap; past
    // the viewport nothing.
    const std::string inner = "0101010101010100000000000000";
    EXPECT_EQ(inked_row(d, 1, 28), outer);
    EXPECT_EQ(inked_row(d, 3, 28), inner);
}

TEST(shape_document, zero_length_ends_draw_their_caps_and_sharp_miters_become_bevels)
{
    // Probes are pixels wholly inside or outside the outlines worked out
    // below, so they are opaque black or clear whatever the edge gamma.
    drawn_document d("stroke_ends.svg", 40, 90);
    expect_pixels(d, {
        // A round cap of width 6 on a zero-length subpath: a disc of
        // radius 3 about (5, 5).
        {"round dot: centre", 5, 5, black},
        {"round dot: inside its edge", 3, 5, black},
        {"round dot: the corner a square would fill", 7, 7, clear},
        // A square cap on "M15 5 Z": the square 12..18 x 2..8, along the
        // axes since the subpath has no direction.
        {"square dot: its corner", 17, 7, black},
        {"square dot: right of it", 18, 5, clear},
        {"butt caps on a zero-length subpath draw nothing", 25, 5, clear},
        // Zero-length dashes every 10 sqrt 2 along a line at 45 degrees:
        // one at (20.5, 30.5), a square of side 8 turned with the line, so
        // |dx| + |dy| <= 4 sqrt 2 = 5.66 about it. Pixel (24, 30) spans
        // dx 3.5..4.5, dy -0.5..0.5: all inside (the axis square of half
        // side 4 would cover only part). Pixel (24, 34) spans dx and dy
        // 3.5..4.5: outside (the axis square would cover part).
        {"square dash dot turned with the line: inside", 24, 30, black},
        {"square dash dot turned with the line: past its side", 24, 34, clear},
        // Tip at (30, 50) between directions 2 x atan(6 / 26) = 26 degrees
        // apart: 1 / sin(13 degrees) = 4.45 is over the limit 4, so a
        // bevel, whose edge lies at x 30.45. Cut at the limit instead, the
        // miter would cover pixel (33, 49) (its half height at x 33..34 is
        // at least 1.13 about y 50).
        {"over the limit: the stroke", 17, 46, black},
        {"over the limit: no miter beyond the bevel", 33, 49, clear},
        // Tip at (20, 72), 2 x atan(8 / 16) = 53 degrees: 1 / sin(26.6
        // degrees) = 2.24, within the limit: the miter reaches x 24.47 and
        // at x 22 still spans y 70.76..73.24; a bevel's edge would be at
        // x 20.89.
        {"within the limit: the miter stays", 21, 71, black},
        {"a dash list of zeros strokes solid", 20, 84, black},
    });
}

TEST(shape_document, hidden_shapes_and_fills_without_a_paint_server_draw_nothing)
{
    drawn_document d("not_drawn.svg", 16, 8);
    EXPECT_EQ(d.at(0, 0), clear) << "display none";
    EXPECT_EQ(d.at(4, 4), clear) << "fill naming a rect";
    EXPECT_EQ(d.at(2, 3), red) << "its stroke still draws";
    EXPECT_EQ(d.at(12, 4), clear) << "fill naming an id never defined";
    EXPECT_EQ(d.at(8, 7), clear) << "display none";
}

TEST(shape_document, a_path_without_data_has_no_path)
{
    drawn_document d("not_drawn.svg", 16, 8);
    int paths_without_data = 0;
    for (unsigned i = 0; i < d.root().elements().size(); ++i) {
        element* e = d.root().elements().at(int(i));
        if (e && e->is_a(element_kind::path)) {
            EXPECT_EQ(static_cast<path_element*>(e)->path_id(), -1);
            ++paths_without_data;
        }
    }
    EXPECT_EQ(paths_without_data, 1);
}

TEST(shape_document, huge_coordinates_and_overflowing_transforms_neither_hang_nor_draw_garbage)
{
    drawn_document d("huge.svg", 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(d.at(x, y), blue) << x << "," << y;
}

// The message a failed load carries.
std::string load_error(const char* name)
{
    document_root root;
    try {
        root.load(fixture(name).c_str());
    } catch (const document_error& e) {
        return e.msg();
    }
    return "loaded";
}

// Worked from the unit definitions: the viewport is 200 x 100, so "other"
// percentages are of sqrt((200^2 + 100^2) / 2) = 158.1139; the group's font
// size is 10 and the document element's is the default 72.
TEST(shape_document, relative_lengths_resolve_against_the_font_and_the_viewport)
{
    drawn_document d("relative_lengths.svg", 8, 8);
    const double r = 0.1 * 158.11388300841898;
    const double q4 = 4 * 3.543307 / 4;
    const box_row cases[] = {
        {"em", 10, 5, 30, 10},
        {"percent", 20, 10, 120, 60},
        {"viewport_units", 2, 1, 12, 21},
        {"quarter_mm_rem", 0, 0, q4, 72},
        // The circle as four curves, a little off the true circle.
        {"diagonal", 100 - r, 50 - r, 100 + r, 50 + r, 0.01},
        {"ch", 0, 0, 20, 20},
        {"font_percent", 0, 0, 15, 15},
        {"font_em", 0, 0, 20, 20},
        {"line", 20, 10, 90, 50},
    };
    expect_boxes(d, cases);
    for (const char* id : {"negative_width", "negative_r"}) EXPECT_FALSE(d.by_id(id).display()) << id;
    // A negative radius of a pair counts as not given instead.
    for (const char* id : {"negative_rx", "negative_ry"}) EXPECT_TRUE(d.by_id(id).display()) << id;
    EXPECT_TRUE(d.by_id("em").display());
    const attribute_record opacities = dorlin::testing::resolved(d.by_id("opacities"));
    EXPECT_FLOAT_EQ(opacities.number(slot::fill_opacity), 0.5f);
    EXPECT_FLOAT_EQ(opacities.number(slot::stroke_opacity), 0.25f);
}

// Corner and ellipse radii: "auto", a negative length or text that is no
// length leave a radius unset, and an unset radius takes the other one (0
// when both are unset); a negative width or height still disables the
// rectangle, a negative r the circle.
TEST(shape_document, an_unset_radius_takes_the_other_one)
{
    drawn_document d("radii.svg", 120, 40);
    struct radii {
        const char* id;
        double rx, ry;
    };
    const radii rects[] = {
        {"negative_rx", 8, 8}, {"both_negative", 0, 0}, {"auto_rx", 6, 6},
        {"both_auto", 0, 0},   {"unreadable_rx", 5, 5}, {"only_rx", 4, 4},
    };
    for (const radii& r : rects) {
        const auto& rect = dynamic_cast<const rect_element&>(d.by_id(r.id));
        EXPECT_DOUBLE_EQ(rect.rx(), r.rx) << r.id;
        EXPECT_DOUBLE_EQ(rect.ry(), r.ry) << r.id;
        EXPECT_TRUE(rect.display()) << r.id;
    }
    const radii ellipses[] = {{"ellipse_negative_ry", 5, 5}, {"ellipse_only_rx", 5, 5}, {"ellipse_auto_rx", 3, 3}};
    for (const radii& r : ellipses) {
        const auto& ellipse = dynamic_cast<const ellipse_element&>(d.by_id(r.id));
        EXPECT_DOUBLE_EQ(ellipse.rx(), r.rx) << r.id;
        EXPECT_DOUBLE_EQ(ellipse.ry(), r.ry) << r.id;
        EXPECT_TRUE(ellipse.display()) << r.id;
    }
    EXPECT_FALSE(d.by_id("negative_height").display());
    EXPECT_FALSE(d.by_id("circle_negative_r").display());
    // Pixel (0, 0) lies outside a corner of radius 8: even its far corner
    // (1, 1) is 7 sqrt 2 = 9.9 from the arc's centre (8, 8).
    EXPECT_EQ(d.at(0, 0), clear) << "a negative rx takes ry: the corner is round";
    EXPECT_EQ(d.at(10, 10), red) << "... and the rectangle draws";
    EXPECT_EQ(d.at(20, 0), red) << "both radii negative: square corners";
    // The circle of radius 5 about (50, 30) covers (50, 26) .. (50, 34).
    EXPECT_EQ(d.at(50, 33), red) << "an ellipse with only rx is a circle";
    EXPECT_EQ(d.at(30, 26), red) << "a negative ry takes rx";
}

TEST(shape_document, unreadable_geometry_fails_the_load)
{
    const std::pair<const char*, const char*> cases[] = {
        {"bad_path.svg", "path_tokenizer::next : Invalid Character Y"},
        {"unknown_unit.svg", "to_length: Unknown unit in the length: km."},
        {"odd_points.svg", "parse_points: Odd number of coordinates"},
    };
    for (auto [name, message] : cases) EXPECT_EQ(load_error(name), message) << name;
}

} // namespace
