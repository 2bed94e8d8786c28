// transform as a CSS property, transform-origin and transform-box by the
// pixels they move: each document is written out by the test, drawn at one
// pixel per user unit (or under the base that fits its view box onto 100
// pixels), and probed where the transform about the origin, worked by hand,
// puts the shape and where the transform about 0 0 or about another box
// would have put it.
#include "support/base/pixels.hpp"
#include "support/base/scratch_folder.hpp"
#include "support/render/drawn_document.hpp"

#include "document/elements/effects/clip_path_element.hpp"
#include "document/elements/paint/paint_server.hpp"
#include "document/elements/structure/graphic_element.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using dorlin::testing::blue;
using dorlin::testing::clear;
using dorlin::testing::px;
using dorlin::testing::red;

const dorlin::test::scratch_folder& scratch()
{
    static const dorlin::test::scratch_folder folder(::testing::TempDir());
    return folder;
}

struct probe {
    int x, y;
    px expected;
};

struct origin_case {
    const char* name;
    const char* svg_attributes; // on the outermost svg
    const char* body;
    double scale; // device pixels per user unit
    double shift; // user units added to both coordinates before scaling
    std::vector<probe> probes;
};

const origin_case cases[] = {
    // rotate(90) about (50, 50): (x, y) goes to (100 - y, x), so the bar
    // x 10..40, y 40..60 stands at x 40..60, y 10..40.
    {"rotate_about_a_centre_in_percentages", "width='100' height='100'",
     "<rect x='10' y='40' width='30' height='20' fill='red' transform='rotate(90)' transform-origin='50% 50%'/>", 1,
     0, {{50, 25, red}, {41, 11, red}, {58, 38, red}, {25, 50, clear}, {50, 45, clear}, {38, 25, clear}}},
    // Keywords in either order: scale(0.5) about (100, 100) takes (x, y) to
    // (50 + x / 2, 50 + y / 2).
    {"scale_about_the_bottom_right_corner", "width='100' height='100'",
     "<rect width='100' height='100' fill='red' transform='scale(0.5)' transform-origin='bottom right'/>", 1, 0,
     {{52, 52, red}, {97, 97, red}, {47, 60, clear}, {60, 47, clear}, {25, 25, clear}}},
    // One keyword leaves the other coordinate at the centre: origin
    // (50, 0), scale(0.5) takes x to 25 + x / 2 and y to y / 2.
    {"one_keyword_centres_the_other", "width='100' height='100'",
     "<rect width='100' height='100' fill='red' transform='scale(0.5)' transform-origin='top'/>", 1, 0,
     {{27, 2, red}, {72, 47, red}, {22, 10, clear}, {77, 10, clear}, {50, 52, clear}}},
    // The depth is read and not used.
    {"a_depth_changes_nothing", "width='100' height='100'",
     "<rect width='100' height='100' fill='red' transform='scale(0.5)' transform-origin='right bottom 40px'/>", 1, 0,
     {{52, 52, red}, {47, 60, clear}}},
    // The view box of 200 units is the reference box: origin (100, 100),
    // rotate(90) takes (x, y) to (200 - y, x): the bar x 20..80, y 40..60
    // at x 140..160, y 20..80, half that in pixels.
    {"view_box_centre", "width='100' height='100' viewBox='0 0 200 200'",
     "<rect x='20' y='40' width='60' height='20' fill='red' transform='rotate(90)' transform-origin='center'/>", 0.5,
     0, {{75, 25, red}, {71, 11, red}, {25, 15, clear}, {15, 25, clear}}},
    // The same bar about its own centre (50, 50): (x, y) goes to (100 - y,
    // x), x 40..60, y 20..80; content-box is the fill box.
    {"fill_box_centre", "width='100' height='100' viewBox='0 0 200 200'",
     "<rect x='20' y='40' width='60' height='20' fill='red' transform='rotate(90)' transform-origin='center' "
     "transform-box='fill-box'/>",
     0.5, 0, {{25, 15, red}, {21, 38, red}, {15, 25, clear}, {75, 25, clear}}},
    {"content_box_is_the_fill_box", "width='100' height='100' viewBox='0 0 200 200'",
     "<rect x='20' y='40' width='60' height='20' fill='red' transform='rotate(90)' transform-origin='center' "
     "style='transform-box: content-box'/>",
     0.5, 0, {{25, 15, red}, {15, 25, clear}, {75, 25, clear}}},
    // A view box away from 0 0: the reference box still starts at the
    // origin of its user space, so its centre is (100, 100) and scale(0.5)
    // takes the whole box -100..100 to 0..100, the lower right quarter of
    // the image (user x at pixel (x + 100) / 2).
    {"view_box_reference_starts_at_the_origin", "width='100' height='100' viewBox='-100 -100 200 200'",
     "<rect x='-100' y='-100' width='200' height='200' fill='red' transform='scale(0.5)' "
     "transform-origin='50% 50%'/>",
     0.5, 100, {{52, 52, red}, {97, 97, red}, {47, 60, clear}, {30, 30, clear}}},
    // stroke-box: the square 20..40 with a stroke 4 wide has the box
    // 18..42; scale(2) about (18, 18) puts the stroke's outer edge at 18
    // and its inner edge at 26. About the fill box's (20, 20) the outer
    // edge is at 16 and the inner at 24; border-box is the stroke box.
    {"stroke_box_corner", "width='100' height='100'",
     "<rect x='20' y='20' width='20' height='20' fill='red' stroke='blue' stroke-width='4' transform='scale(2)' "
     "transform-box='stroke-box' transform-origin='0 0'/>",
     1, 0, {{25, 40, blue}, {17, 40, clear}, {40, 40, red}, {64, 40, blue}, {66, 40, clear}}},
    {"fill_box_corner", "width='100' height='100'",
     "<rect x='20' y='20' width='20' height='20' fill='red' stroke='blue' stroke-width='4' transform='scale(2)' "
     "transform-box='fill-box' transform-origin='0 0'/>",
     1, 0, {{25, 40, red}, {17, 40, blue}, {15, 40, clear}, {62, 40, blue}, {64, 40, clear}}},
    {"border_box_is_the_stroke_box", "width='100' height='100'",
     "<rect x='20' y='20' width='20' height='20' fill='red' stroke='blue' stroke-width='4' transform='scale(2)' "
     "style='transform-box: border-box' transform-origin='0 0'/>",
     1, 0, {{25, 40, blue}, {17, 40, clear}}},
    // The presentation property in style and in a sheet, either holding
    // the transform or the origin: rotate(180) about (50, 50) takes the
    // square 10..30 to 70..90.
    {"origin_and_transform_in_style", "width='100' height='100'",
     "<rect x='10' y='10' width='20' height='20' fill='red' style='transform: rotate(180); transform-origin: 50px 50px'/>",
     1, 0, {{80, 80, red}, {20, 20, clear}}},
    {"origin_in_a_sheet", "width='100' height='100'",
     "<style>.turned { transform-origin: center }</style>"
     "<rect class='turned' x='10' y='10' width='20' height='20' fill='red' transform='rotate(180)'/>",
     1, 0, {{80, 80, red}, {20, 20, clear}}},
    // The sheet wins over the attribute, the style attribute over the sheet.
    {"sheet_over_attribute_style_over_sheet", "width='100' height='100'",
     "<style>rect { transform-origin: 0 0 }</style>"
     "<rect x='10' y='10' width='20' height='20' fill='red' transform='rotate(180)' transform-origin='center'/>"
     "<rect x='10' y='60' width='20' height='20' fill='blue' transform='rotate(180)' style='transform-origin: 30px 70px'/>",
     1, 0, {{20, 20, clear}, {80, 80, clear}, {40, 70, blue}, {20, 70, clear}}},
    // An unreadable value is no declaration: the attribute's origin stays
    // and scale(0.5) about (100, 100) takes 0..100 to 50..100.
    {"unreadable_origin_is_ignored", "width='100' height='100'",
     "<rect width='100' height='100' fill='red' transform='scale(0.5)' transform-origin='100 100' "
     "style='transform-origin: middle; transform-box: padding-box'/>",
     1, 0, {{52, 52, red}, {47, 47, clear}}},
    // "initial" in style takes the origin back to 0 0, where scale(0.5)
    // leaves the square 0..50.
    {"initial_origin", "width='100' height='100'",
     "<rect width='100' height='100' fill='red' transform='scale(0.5)' transform-origin='100 100' "
     "style='transform-origin: initial'/>",
     1, 0, {{47, 47, red}, {52, 52, clear}}},
    // In the element's own box the initial origin 0 0 is the box's corner,
    // written or not: rotate(90) about (20, 20) takes (x, y) to (40 - y, x),
    // the square 20..40 to x 0..20, y 20..40 (about 0 0 of the user space it
    // would leave the image). "initial" gives the same.
    {"own_box_without_origin_turns_about_its_corner", "width='100' height='100'",
     "<rect x='20' y='20' width='20' height='20' fill='red' transform='rotate(90)' transform-box='fill-box'/>", 1,
     0, {{10, 30, red}, {2, 22, red}, {18, 38, red}, {30, 30, clear}, {10, 10, clear}}},
    {"own_box_initial_origin_turns_about_its_corner", "width='100' height='100'",
     "<rect x='20' y='20' width='20' height='20' fill='red' transform='rotate(90)' transform-box='fill-box' "
     "transform-origin='30 30' style='transform-origin: initial'/>",
     1, 0, {{10, 30, red}, {2, 22, red}, {18, 38, red}, {30, 30, clear}, {10, 10, clear}}},
    // A group turns about its own box: the two squares span 10..50 and
    // 10..30, centre (30, 20), so rotate(180) takes x to 60 - x and y to
    // 40 - y. The blue square is first stretched to 10..30 about its own
    // corner (40, 10): a group is measured with its children placed.
    {"group_about_its_fill_box", "width='100' height='100'",
     "<g transform='rotate(180)' transform-box='fill-box' transform-origin='50% 50%'>"
     "<rect x='10' y='10' width='10' height='20' fill='red'/><rect x='40' y='10' width='10' height='10' fill='blue' "
     "transform='scale(1 2)' transform-origin='0 0' transform-box='fill-box'/></g>",
     1, 0, {{45, 20, red}, {15, 15, blue}, {15, 25, blue}, {25, 20, clear}}},
    // A use turns about the origin too, and its x and y move it after, in
    // its parent's space: rotate(180) about (20, 20) takes the square to
    // 20..40, and x = 5 to 25..45 across.
    {"use_about_an_origin", "width='100' height='100'",
     "<defs><rect id='square' width='20' height='20' fill='red'/></defs>"
     "<use href='#square' x='5' transform='rotate(180)' transform-origin='20 20'/>",
     1, 0, {{40, 30, red}, {26, 21, red}, {22, 30, clear}, {10, 10, clear}}},
    // A use of content defined before it, both about their own boxes: the
    // bar 0..20 x 0..10 turns a quarter about its centre (10, 5) to x
    // 5..15, y -5..15; the use doubles that about its centre (10, 5): x
    // 0..20, y -15..25.
    {"use_of_earlier_content_about_both_boxes", "width='100' height='100'",
     "<defs><rect id='bar' width='20' height='10' fill='red' transform='rotate(90)' transform-origin='center' "
     "transform-box='fill-box'/></defs><use href='#bar' transform='scale(2)' transform-origin='center' "
     "transform-box='fill-box'/>",
     1, 0, {{10, 20, red}, {1, 23, red}, {18, 1, red}, {22, 10, clear}, {30, 10, clear}, {10, 26, clear}}},
    // gradientTransform and patternTransform turn about the origin too.
    // The gradient is red left of x' = 50 and blue right of it; scale(2)
    // about (25, 0) reads x' = 25 + (x - 25) / 2, which is 50 at x = 75.
    {"gradient_transform_about_an_origin", "width='100' height='100'",
     "<linearGradient id='g' gradientUnits='userSpaceOnUse' x2='100' gradientTransform='scale(2)' "
     "transform-origin='25% 0'><stop offset='0.5' stop-color='red'/><stop offset='0.5' stop-color='blue'/>"
     "</linearGradient><rect width='100' height='100' fill='url(#g)'/>",
     1, 0, {{70, 50, red}, {80, 50, blue}, {98, 10, blue}}},
    // An origin without a transform changes nothing: the edge stays at 50.
    {"gradient_origin_alone", "width='100' height='100'",
     "<linearGradient id='g' gradientUnits='userSpaceOnUse' x2='100' transform-origin='center'>"
     "<stop offset='0.5' stop-color='red'/><stop offset='0.5' stop-color='blue'/></linearGradient>"
     "<rect width='100' height='100' fill='url(#g)'/>",
     1, 0, {{47, 50, red}, {52, 50, blue}}},
    // A tile 20 wide, red on its left half; scale(2) about (10, 0) reads x'
    // = 10 + (x - 10) / 2: 12.25 (blue) at pixel 14, 20.25 (red) at 30.
    {"pattern_transform_about_an_origin", "width='100' height='100'",
     "<pattern id='p' patternUnits='userSpaceOnUse' width='20' height='20' patternTransform='scale(2)' "
     "transform-origin='10 0'><rect width='10' height='20' fill='red'/><rect x='10' width='10' height='20' "
     "fill='blue'/></pattern><rect width='100' height='100' fill='url(#p)'/>",
     1, 0, {{14, 5, blue}, {30, 5, red}, {8, 5, red}}},
    // A clip path's transform: scale(0.5) about (100, 100) lets 50..100
    // through.
    {"clip_path_transform_about_an_origin", "width='100' height='100'",
     "<clipPath id='c' transform='scale(0.5)' transform-origin='100 100'><rect width='100' height='100'/>"
     "</clipPath><rect width='100' height='100' fill='red' clip-path='url(#c)'/>",
     1, 0, {{75, 75, red}, {52, 97, red}, {47, 75, clear}, {25, 25, clear}}},
    // transform as a CSS property. rotate(0.25turn) about (50, 50) puts the
    // bar x 10..40, y 40..60 at x 40..60, y 10..40, as rotate(90) does.
    {"css_rotate_in_a_style_turns_about_the_origin", "width='100' height='100'",
     "<rect x='10' y='40' width='30' height='20' fill='red' style='transform: rotate(0.25turn); transform-origin: "
     "50px 50px'/>",
     1, 0, {{50, 25, red}, {41, 11, red}, {58, 38, red}, {25, 50, clear}, {50, 45, clear}}},
    // A sheet's translate(0.5in, 10px) moves a 20 square by 45 and 10.
    {"css_translate_in_a_sheet", "width='100' height='100'",
     "<style>rect { transform: translate(0.5in, 10px) }</style><rect width='20' height='20' fill='red'/>", 1, 0,
     {{55, 20, red}, {46, 11, red}, {10, 10, clear}, {70, 20, clear}, {55, 35, clear}}},
    // A sheet wins over the attribute; a sheet's unreadable transform is
    // no declaration, and the attribute stays.
    {"css_sheet_over_the_attribute", "width='100' height='100'",
     "<style>.over { transform: translateX(50px) } .bad { transform: spin(1turn) }</style>"
     "<rect class='over' width='20' height='20' fill='red' transform='translate(0, 50)'/>"
     "<rect class='bad' width='20' height='20' fill='blue' transform='translate(50, 50)'/>",
     1, 0, {{60, 10, red}, {10, 60, clear}, {60, 60, blue}, {10, 10, clear}}},
    // Percentages in a CSS translation are of the reference box. The view
    // box of 200 units: translate(25%, 10%) moves the 40 square by 50 and
    // 20, to x 50..90, y 20..60, half that in pixels.
    {"css_translate_percentages_of_the_view_box", "width='100' height='100' viewBox='0 0 200 200'",
     "<style>#moved { transform: translate(25%, 10%) }</style><rect id='moved' width='40' height='40' fill='red'/>",
     0.5, 0, {{35, 20, red}, {26, 11, red}, {44, 29, red}, {20, 20, clear}, {35, 8, clear}, {47, 20, clear}}},
    // The fill box 40 x 20 at (20, 10): translate(50%, 100%) moves it by 20
    // and 20, to x 40..80, y 30..50 (the view box would take it to 70, 110).
    {"css_translate_percentages_of_the_fill_box", "width='100' height='100'",
     "<rect x='20' y='10' width='40' height='20' fill='red' style='transform: translate(50%, 100%); transform-box: "
     "fill-box'/>",
     1, 0, {{60, 40, red}, {42, 32, red}, {78, 48, red}, {30, 20, clear}, {60, 27, clear}, {85, 40, clear}}},
    // With a stroke 10 wide the stroke box is x 15..65, y 5..35, 50 x 30:
    // translateX(-20%) translateY(100%) moves by -10 and 30, the fill to
    // x 10..50, y 40..60 and the stroke's outer edge to x 5..55, y 35..65.
    // In the fill box (40 x 20) the move would be -8 and 20: the stroke at
    // x 7..57, y 25..55, and red at y 37, blue at y 52, clear at x 6.
    {"css_translate_percentages_of_the_stroke_box", "width='100' height='100'",
     "<rect x='20' y='10' width='40' height='20' fill='red' stroke='blue' stroke-width='10' style='transform: "
     "translateX(-20%) translateY(100%); transform-box: stroke-box'/>",
     1, 0,
     {{30, 50, red}, {30, 52, red}, {30, 37, blue}, {6, 50, blue}, {12, 50, blue}, {56, 50, clear}, {30, 20, clear},
      {30, 67, clear}}},
    // About the fill box's centre (35, 50) of the bar x 20..50, y 40..60:
    // translate(50%) moves it 15 along x, then rotate(90deg) takes (x, y)
    // from the centre to (-y, x): the bar stands at x 25..45, y 50..80.
    {"css_translate_percentage_then_turned_about_the_fill_box_centre", "width='100' height='100'",
     "<rect x='20' y='40' width='30' height='20' fill='red' style='transform: rotate(90deg) translate(50%); "
     "transform-box: fill-box; transform-origin: center'/>",
     1, 0, {{35, 65, red}, {26, 51, red}, {44, 79, red}, {35, 47, clear}, {22, 50, clear}, {47, 65, clear}}},
};

std::string written(const origin_case& c)
{
    const std::string path = scratch().file(std::string(c.name) + ".svg");
    std::ofstream out(path);
    out << "<svg xmlns='http://www.w3.org/2000/svg' " << c.svg_attributes << ">" << c.body << "</svg>\n";
    return path;
}

TEST(transform_origin_pixels, each_origin_moves_the_shape_where_the_transform_about_it_does)
{
    for (const origin_case& c : cases) {
        agg::trans_affine base = agg::trans_affine_translation(c.shift, c.shift);
        base *= agg::trans_affine_scaling(c.scale);
        const dorlin::testing::drawn_document drawn(written(c), 100, 100, base);
        for (const probe& p : c.probes) EXPECT_EQ(drawn.at(p.x, p.y), p.expected) << c.name << " at " << p.x << ", " << p.y;
    }
}

// The six numbers of two matrices, bit for bit (a zero of either sign is
// zero).
void expect_same_matrix(const agg::trans_affine& a, const agg::trans_affine& b, const char* what)
{
    const double left[6] = {a.sx, a.shy, a.shx, a.sy, a.tx, a.ty};
    const double right[6] = {b.sx, b.shy, b.shx, b.sy, b.tx, b.ty};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(left[k], right[k]) << what << ", number " << k;
}

// rotate(30) about (40, 20): x' = c x - s y + 40 - 40 c + 20 s and
// y' = s x + c y + 20 - 40 s - 20 c, with c = cos 30 = sqrt(3) / 2 and
// s = 1 / 2. Each element declares the origin (1, 1) after the transform
// and then (40, 20) in its style: a shape, a clip path and a gradient so
// declared turn by the same matrix, bit for bit, and so does a shape whose
// fill box places its origin 2 2 from the box's corner (38, 18) there.
TEST(transform_origin_pixels, every_element_turns_its_transform_about_the_origin_the_same_way)
{
    const std::string turned = "transform-origin='1 1' style='transform-origin: 40px 20px'";
    const std::string body =
        "<clipPath id='clip' transform='rotate(30)' " + turned + "><rect width='1' height='1'/></clipPath>"
        "<linearGradient id='paint' gradientTransform='rotate(30)' " + turned + "/>"
        "<rect id='shape' width='1' height='1' transform='rotate(30)' " + turned + "/>"
        "<rect id='boxed' x='38' y='18' width='20' height='20' transform='rotate(30)' transform-origin='2px 2px' "
        "transform-box='fill-box'/>";
    const origin_case document{"same_turn", "width='100' height='100'", body.c_str(), 1, 0, {}};
    dorlin::testing::drawn_document drawn(written(document), 100, 100);
    const agg::trans_affine& shape = drawn.by_id<dorlin::graphic_element>("shape").transform();
    const double c = std::sqrt(3.0) / 2.0, s = 0.5;
    const double expected[6] = {c, s, -s, c, 40.0 - 40.0 * c + 20.0 * s, 20.0 - 40.0 * s - 20.0 * c};
    const double got[6] = {shape.sx, shape.shy, shape.shx, shape.sy, shape.tx, shape.ty};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], expected[k], 1e-12) << "number " << k;
    expect_same_matrix(drawn.by_id<dorlin::clip_path_element>("clip").content_transform(), shape, "clip path");
    expect_same_matrix(drawn.by_id<dorlin::paint_server>("paint").user_transform(), ~agg::trans_affine(shape),
                       "gradient, inverted");
    expect_same_matrix(drawn.by_id<dorlin::graphic_element>("boxed").transform(), shape, "origin in the fill box");
}

} // namespace
