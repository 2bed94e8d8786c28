// Gradients drawn from small documents at one pixel per user unit. A
// black-to-white ramp 64 pixels long puts pixel x on colour-table entry
// 8x + 4, whose grey is 255 x (4x + 2) / 256 truncated.
#include "compile/paint_placement.hpp"
#include "document/elements/paint/linear_gradient_element.hpp"
#include "paint_document.hpp"
#include "document/elements/paint/radial_gradient_element.hpp"

#include <gtest/gtest.h>


namespace {

using namespace dorlin;
using paint_test::clear;
using paint_test::drawn_document;
using paint_test::expect_pixels;
using paint_test::probe;
using paint_test::px;

px grey(int v) { return {v, v, v, 255}; }
px entry(const rgba8& c) { return {c.r, c.g, c.b, c.a}; }
// The ramp's grey at pixel x.
int ramp_at(int x) { return 255 * (4 * x + 2) / 256; }

TEST(linear_gradient, pixels_follow_the_ramp_its_spreading_and_its_opacity)
{
    drawn_document d("linear.svg", 80, 64);
    const probe probes[] = {
        {"ramp start", 0, 0, grey(ramp_at(0))},
        {"ramp", 10, 1, grey(ramp_at(10))},
        {"ramp end", 63, 0, grey(ramp_at(63))},
        {"before the vector: first entry", 5, 4, {255, 0, 0, 255}},
        {"past the vector: last entry", 60, 4, {0, 0, 255, 255}},
        // (31.5 - 16) / 32 of the ramp: entry 248, f = 124 of 256.
        {"between the stops", 31, 4, {132, 0, 123, 255}},
        {"a spread method in capitals pads", 19, 16, grey(255)},
        {"below the first stop at 0.25: its colour", 15, 20, {255, 0, 0, 255}},
        {"past the last stop at 0.75: its colour", 55, 20, {0, 0, 255, 255}},
        // Entry 132: 5/256 of the way from red to blue.
        {"from the first stop on", 16, 20, {251, 0, 4, 255}},
        {"stop-opacity 0.5 gives alpha 128", 30, 24, {127, 0, 0, 128}},
        {"inherited vector, stops and units", 10, 28, grey(ramp_at(10))},
        {"fill-opacity 0.5", 63, 32, {126, 126, 126, 128}},
        {"the next use at opacity 1 restores the alphas", 63, 36, grey(ramp_at(63))},
        {"an inheritance loop paints nothing", 10, 40, clear},
        {"strokes paint with gradients too", 10, 43, grey(ramp_at(10))},
        {"the gradient transform turns the ramp", 70, 10, grey(ramp_at(10))},
        {"... all across the row", 77, 10, grey(ramp_at(10))},
        // Turned about the box's centre, within the box: the ramp runs
        // down the 16-pixel square, row k on entry 32k + 16.
        {"a gradient transform in box units turns the ramp in the box", 3, 48 + 10, grey(255 * 168 / 256)},
        {"... the same all across the row", 12, 48 + 10, grey(255 * 168 / 256)},
        {"... first row", 8, 48, grey(255 * 8 / 256)},
        {"no geometry at all: across the box from left to right", 16 + 10, 48, grey(ramp_at(10))},
        {"... to its right edge", 16 + 63, 49, grey(ramp_at(63))},
    };
    expect_pixels(d, probes);
}

TEST(linear_gradient, repeat_starts_over_and_reflect_runs_back)
{
    // A period of 16 pixels: pixel x of a period is at entry 32 x + 16,
    // f = 16 x + 8, grey 255 (16 x + 8) / 256. Repeat starts each period
    // over; reflect runs the second one back, x on 15 - x.
    drawn_document d("linear.svg", 80, 64);
    auto period_grey = [](int x) { return grey(255 * (16 * x + 8) / 256); };
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(d.at(x, 8), period_grey(x)) << "repeat, first period at " << x;
        EXPECT_EQ(d.at(16 + x, 8), period_grey(x)) << "repeat, second period at " << x;
        EXPECT_EQ(d.at(x, 12), period_grey(x)) << "reflect, first period at " << x;
        EXPECT_EQ(d.at(16 + x, 12), period_grey(15 - x)) << "reflect, run back at " << x;
        EXPECT_EQ(d.at(32 + x, 12), period_grey(x)) << "reflect, third period at " << x;
    }
}

TEST(linear_gradient, bounding_box_units_stretch_the_vector_over_the_box)
{
    drawn_document d("linear.svg", 80, 64);
    struct row {
        const char* id;
        double x, y;       // a user-space point on the box
        double canonical; // where it lies on the ramp, 0 .. 512
    };
    const row rows[] = {
        {"box", 10, 20, 0}, {"box", 210, 20, 512}, {"box", 110, 120, 256},
        {"box_down", 10, 20, 0}, {"box_down", 10, 120, 512}, {"box_down", 210, 70, 256},
    };
    for (const row& r : rows) {
        auto& g = d.by_id<linear_gradient_element>(r.id);
        const server_placement on_box{true, agg::rect_d(10, 20, 210, 120)};
        double x = r.x, y = r.y;
        gradient_matrices(g, on_box).compose(agg::trans_affine(), true).transform(&x, &y);
        EXPECT_NEAR(x, r.canonical, 1e-9) << r.id << " at " << r.x << ", " << r.y;
    }
}

TEST(linear_gradient, a_gradient_without_a_vector_takes_the_referenced_one)
{
    drawn_document d("linear.svg", 80, 64);
    const gradient_vector& v = d.by_id<linear_gradient_element>("inherits").vector();
    EXPECT_DOUBLE_EQ(v.length, 64.0);
    EXPECT_DOUBLE_EQ(v.ux, 1.0);
}

TEST(colour_ramp, the_end_stops_pad_the_entries_outside_them)
{
    drawn_document d("linear.svg", 80, 64);
    const colour_ramp full = gradient_ramp(d.by_id<linear_gradient_element>("ramp"));
    EXPECT_EQ(full[0].a, 255);
    EXPECT_EQ(full[511].a, 255);
    EXPECT_EQ(full[511].r, 255);
    const colour_ramp quarter = gradient_ramp(d.by_id<linear_gradient_element>("quarter"));
    EXPECT_EQ(entry(quarter[0]), (px{255, 0, 0, 255})) << "first entry: the first stop";
    EXPECT_EQ(entry(quarter[127]), (px{255, 0, 0, 255})) << "last entry before 0.25";
    EXPECT_EQ(quarter[128].a, 255);
    EXPECT_EQ(quarter[383].a, 255);
    EXPECT_EQ(entry(quarter[384]), (px{0, 0, 255, 255})) << "first entry past 0.75: the last stop";
    EXPECT_EQ(entry(quarter[511]), (px{0, 0, 255, 255}));
}

// Stops that don't reach the ends of the ramp: the ends take the nearest
// stop's colour, one stop paints flat, none paints nothing.
TEST(gradient_stops, the_colours_outside_the_stops_are_the_end_stops_colours)
{
    drawn_document d("stops.svg", 100, 28);
    const px red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 128, 0, 255};
    const probe probes[] = {
        // Pixel x covers 0.01 x .. 0.01 (x + 1) of a ramp 100 pixels long.
        {"stops at 20 %..80 %: 10 % has the first stop's colour", 10, 1, red},
        {"... and the ramp's start", 0, 1, red},
        {"... 90 % the last stop's", 90, 1, blue},
        {"... and the ramp's end", 99, 1, blue},
        {"one stop paints its colour at the start", 0, 5, green},
        {"... in the middle", 50, 5, green},
        {"... at the end", 99, 5, green},
        {"no stop paints nothing, fill or stroke: the square below shows", 50, 9, blue},
        {"... at its edge too", 0, 8, blue},
        // A period of 50 pixels: pixel 55 lies at 11 % of the second one.
        {"repeat: 11 % of a period is before the first stop", 55, 13, red},
        {"... and 91 % past the last", 45, 13, blue},
        {"a stop before an earlier one stands at its offset: red to 60 %", 50, 17, red},
        {"... blue from there", 70, 17, blue},
        {"one stop at opacity 0.5 paints alpha 128 everywhere", 5, 21, {127, 0, 0, 128}},
        {"... up to the end", 95, 21, {127, 0, 0, 128}},
        {"radial: the centre lies before the first stop at 0.5", 50, 25, red},
        {"... the box's corner past the circle", 0, 25, blue},
    };
    expect_pixels(d, probes);
}

// Offsets are numbers or percentages, clamped to 0 .. 1 and to the offset
// before them; anything else, or none, is 0. Entry i of the 512-entry ramp
// stands at its centre (i + 0.5) / 512, between two stops at f =
// floor((p - from) / (to - from) x 256 + 0.5) of 256.
TEST(gradient_stops, offsets_read_clamp_and_meet_in_hard_edges)
{
    drawn_document d("stop_rules.svg", 100, 48);
    struct ramp_entry {
        const char* what;
        const char* id;
        int entry;
        px expected;
    };
    const ramp_entry entries[] = {
        // "5mm" stands at 0, then at the previous stop's 0.5: red, then blue.
        {"a length with a unit stands at 0: red up to the previous stop", "unit", 255, {255, 0, 0, 255}},
        {"... blue right after it", "unit", 256, {0, 0, 255, 255}},
        // Blue at 0 to lime at 0.5: entry 0 has f = 1, entry 128 f = 129:
        // green 255 x 129 / 256 = 128, blue 255 - 128 = 127.
        {"a missing offset is 0: the ramp starts from blue", "missing", 0, {0, 0, 255, 255}},
        {"... half way to lime at a quarter", "missing", 128, {0, 128, 127, 255}},
        {"... lime past 0.5", "missing", 300, {0, 255, 0, 255}},
        // Red at 0 to blue at 1: entry 256 has f = 128, red 255 - 127.
        {"offsets clamp to 0 and 1", "clamped", 256, {128, 0, 127, 255}},
        {"... the first entry is red", "clamped", 0, {255, 0, 0, 255}},
        // Entry 255 ends the ramp to lime (f = 256); entry 256 starts the
        // one from blue to black (f = 1: 255 - 0).
        {"stops at one offset: the first one's colour before the edge", "edge", 255, {0, 255, 0, 255}},
        {"... the last one's colour after it", "edge", 256, {0, 0, 255, 255}},
    };
    for (const ramp_entry& e : entries) {
        const colour_ramp ramp = gradient_ramp(d.by_id<linear_gradient_element>(e.id));
        EXPECT_EQ(entry(ramp[e.entry]), e.expected) << e.what;
    }
    const probe probes[] = {
        {"a length with a unit stands at 0: red before the middle", 40, 33, {255, 0, 0, 255}},
        {"... blue after it", 60, 33, {0, 0, 255, 255}},
    };
    expect_pixels(d, probes);
}

// A stop's "currentColor" and "inherit" take the colours of the stop's own
// ancestors, never the painted element's (red here).
TEST(gradient_stops, current_color_and_inherit_come_from_the_stops_ancestors)
{
    drawn_document d("stop_rules.svg", 100, 48);
    const probe probes[] = {
        {"currentColor: the gradient's color", 50, 1, {0, 255, 0, 255}},
        {"currentColor: the color of the group around the gradient", 50, 5, {0, 0, 255, 255}},
        {"currentColor in style: the stop's own color", 50, 9, {128, 128, 128, 255}},
        {"inherit: the gradient's stop-color", 50, 13, {255, 255, 0, 255}},
        {"inherit of the gradient's currentColor, at stop-opacity 0.5", 50, 17, {127, 0, 0, 128}},
        {"inherit without a stop-color above: black", 50, 21, {0, 0, 0, 255}},
        {"currentColor: a color a style sheet gives the gradient", 50, 25, {0, 255, 255, 255}},
        {"stops taken through xlink:href keep their own gradient's color", 50, 29, {0, 255, 0, 255}},
    };
    expect_pixels(d, probes);
}

TEST(radial_gradient, default_radius_covers_half_the_box)
{
    drawn_document d("radial.svg", 64, 64);
    const auto& plain = d.by_id<radial_gradient_element>("plain");
    EXPECT_DOUBLE_EQ(plain.r(), 0.5);
    // The radius, 32 pixels, is 8192 units of the generator (1/16 of the
    // canonical 512): 256 units a pixel. With the focus on the centre the
    // distance is the plain one, rounded, and the entry distance / 16.
    // Pixel (32, 32) lies (0.5, 0.5) pixels from the centre: (128, 128)
    // units, distance 181, entry 11, f = int(5.5 + 0.25 + 0.5) = 6, grey
    // 255 x 6 / 256 = 5; so does (31, 31). Pixels (5, 32), (58, 32),
    // (32, 5) and (32, 58) lie (26.5, 0.5) pixels off on one axis or the
    // other: (6784, 128), distance 6785, entry 424, f = 212, grey 211.
    const probe probes[] = {
        {"beside the centre", 32, 32, grey(5)},
        {"beside the centre, up and left", 31, 31, grey(5)},
        {"26.5 pixels left", 5, 32, grey(211)},
        {"26.5 pixels right", 58, 32, grey(211)},
        {"26.5 pixels up", 32, 5, grey(211)},
        {"26.5 pixels down", 32, 58, grey(211)},
        {"the corner lies past the radius: padded", 0, 0, grey(255)},
    };
    expect_pixels(d, probes);
}

TEST(radial_gradient, a_zero_radius_paints_the_last_stop_everywhere)
{
    // The last stop: blue at stop-opacity 0.5, alpha int(0.5 x 255 + 0.5)
    // = 128, drawn onto transparent black as (127, 0, 0, 128) would be for
    // red: blue 127, alpha 128. Whatever the spread method.
    drawn_document d("radial_zero.svg", 16, 8);
    const px half_blue{0, 0, 127, 128};
    const probe probes[] = {
        {"the centre", 4, 4, half_blue},
        {"a corner", 0, 0, half_blue},
        {"reflected: the centre", 12, 4, half_blue},
        {"reflected: a corner", 15, 7, half_blue},
    };
    expect_pixels(d, probes);
}

TEST(radial_gradient, a_gradient_without_a_radius_takes_the_referenced_circle)
{
    drawn_document d("radial.svg", 64, 64);
    const gradient_vector& v = d.by_id<radial_gradient_element>("borrows").vector();
    EXPECT_NEAR(v.x, 0.25, 1e-6);
    EXPECT_NEAR(v.y, 0.3, 1e-6);
    EXPECT_NEAR(v.length, 0.2, 1e-6);
}

TEST(radial_gradient, centre_and_focus_stay_where_the_document_puts_them)
{
    drawn_document d("radial.svg", 64, 64);
    const auto& g = d.by_id<radial_gradient_element>("focus");
    // Lengths are read in single precision.
    EXPECT_NEAR(g.vector().x, 0.5, 1e-6) << "the circles stay around (0.5, 0.5)";
    EXPECT_NEAR(g.vector().y, 0.5, 1e-6);
    EXPECT_NEAR(g.vector().length, 0.5, 1e-6);
    EXPECT_NEAR(g.fx(), 0.4, 1e-6) << "the focus (0.9, 0.5) is kept as an offset from the centre";
    EXPECT_NEAR(g.fy(), 0.0, 1e-6);
}

TEST(radial_gradient, a_spread_method_written_first_spreads_around_the_prepared_centre)
{
    // spreadMethod comes before r and the focus is not given: the circles
    // are centred on (cx, cy) = (32, 32) and the ramp reflects every 16
    // pixels. The radius, 16 pixels, is 8192 units: 512 units a pixel; a
    // distance v past 8192 reflects to 16384 - v; the entry is v / 16.
    // (0.5, 0.5) pixels off: (256, 256), distance 362, entry 22, f = 11,
    // grey 10. 10.5 pixels off along an axis (and 0.5 across): (5376,
    // 256), distance 5382, entry 336, f = 168, grey 167. 20.5 pixels off:
    // (10496, 256), distance 10499, reflected 5885, entry 367, f = 184,
    // grey 183. 11.5 pixels off: (5888, 256), distance 5894, entry 368,
    // f = 184, grey 183: the same grey as 20.5, mirrored about 16.
    drawn_document d("radial.svg", 64, 64, agg::trans_affine_translation(0, -64));
    const probe probes[] = {
        {"beside the centre", 32, 32, grey(10)},
        {"10.5 pixels right", 42, 32, grey(167)},
        {"10.5 pixels left", 21, 32, grey(167)},
        {"20.5 pixels right: reflected", 52, 32, grey(183)},
        {"20.5 pixels left: reflected", 11, 32, grey(183)},
        {"20.5 pixels up: reflected", 32, 11, grey(183)},
        {"11.5 pixels right: the mirror of 20.5", 43, 32, grey(183)},
    };
    expect_pixels(d, probes);
}

// Radial gradients drawn as the cone of circles from the focus, radius fr,
// to the end circle: a point takes the largest t whose circle passes
// through it with a radius not below 0, and the ramp entry 512 t, as
// worked out below from that definition. The end circle stays where the
// document puts it; a focus on or past it is kept at 0.999 r from its
// centre. Each 64-pixel square holds one gradient, userSpaceOnUse, r = 16,
// black to white: 512 units of the generator a pixel, entry = position /
// 16, f = int(entry / 2 + 0.75), grey 255 f / 256. A point (x, y) is
// taken at the pixel's centre (x + 0.5, y + 0.5).
TEST(radial_gradient, colours_come_from_the_cone_between_the_focus_circle_and_the_circle)
{
    drawn_document d("radial_cone.svg", 64, 448);
    const probe probes[] = {
        // fr = 4 about the centre (32, 32): t = (d - 4) / 12. (38.5, 32.5)
        // lies 6.519 away: t = 0.2099, position 1719.8, entry 107, grey 53.
        {"focus circle about the centre", 38, 32, grey(53)},
        // 13.509 away: t = 0.7924, position 6491.7, entry 405, grey 202.
        {"... further out", 45, 32, grey(202)},
        // 12.509 up: t = 0.7091, position 5127.4, entry 320, grey 159.
        {"... upward", 32, 20, grey(159)},
        {"inside the focus circle: t below 0, the first stop", 33, 32, grey(0)},
        {"past the circle: the last stop", 50, 32, grey(255)},
        // The same circles inherited with fr through the reference.
        {"fr inherited", 38, 224, grey(53)},
        {"... further out", 45, 224, grey(202)},
        // fx = 64 lies 32 past the centre (32, 96): the focus moves to
        // 0.999 r = 15.984 from it, at (47.984, 96); the circle stays.
        // Right of the focus, where the focus outside the circle left a
        // wedge of the first stop, the circles run far past the end.
        {"behind a focus moved inside: painted, last stop", 60, 96, grey(255)},
        // (20.5, 96.5): t = 0.8596, position 7041.8, entry 440, grey 219.
        {"a focus moved inside: across the circle", 20, 96, grey(219)},
        // (30.5, 100.5): t = 0.5828, position 4774.6, entry 298, grey 148.
        {"... below the axis", 30, 100, grey(148)},
        // (40.5, 96.5): t = 0.2350, position 1925.4, entry 120, grey 59.
        {"... between the centre and the focus", 40, 96, grey(59)},
        // (45.5, 90.5): t = 0.4573, position 3746.2, entry 234, grey 116.
        {"... above the focus", 45, 90, grey(116)},
        // fx = 37, no fr, the focus inside at (37, 160) within the circle
        // about (32, 160). (45.5, 160.5): t = 0.7736, position 6337.7,
        // entry 396, grey 197.
        {"an ordinary focus inside the circle", 45, 160, grey(197)},
        // (30.5, 160.5): t = 0.3107, position 2545.5, entry 159, grey 79.
        {"... toward the circle's centre", 30, 160, grey(79)},
        // (20.5, 165.5): t = 0.8416, position 6894.7, entry 430, grey 214.
        {"... off the axis", 20, 165, grey(214)},
        // fx = 40, fr = 12 about (40, 288) and the circle of 16 about
        // (32, 288): the focus circle reaches past the end circle, and the
        // circles shrink to nothing at t = -3, centre (64, 288).
        // (50.5, 288.5): t = 0.3727, position 3053.0, entry 190, grey 94.
        {"a focus circle reaching past the circle: inside the cone", 50, 288, grey(94)},
        // (62.5, 288.5): t = -2.648, a radius of 1.41 still: the first stop;
        // (63.5, 288.5) lies 0.5 off the axis, the cone 0.29 wide there.
        {"... behind the focus, before the cone's point: the first stop", 62, 288, grey(0)},
        {"... past the cone's point: nothing", 63, 288, clear},
        {"... beside the cone: nothing", 60, 260, clear},
        // The focus outside again with fr = -1, which counts as none: the
        // circles and the greys of fx = 64 above, 256 rows down.
        {"a negative fr: across the circle", 20, 352, grey(219)},
        {"... below the axis", 30, 356, grey(148)},
        {"... behind the focus", 60, 352, grey(255)},
        // The focus written before the circle, the spread first of all:
        // the greys of fx = 37 above, 256 rows down (none of them reaches
        // past the circle, where reflect would differ from pad).
        {"attributes in another order: the same focus", 45, 416, grey(197)},
        {"... toward the circle's centre", 30, 416, grey(79)},
        {"... off the axis", 20, 421, grey(214)},
    };
    expect_pixels(d, probes);
    EXPECT_DOUBLE_EQ(d.by_id<radial_gradient_element>("inherits_fr").fr(), 4.0);
    EXPECT_FALSE(d.by_id<radial_gradient_element>("inside").paints_cone())
        << "without fr and with the focus inside, the focal distance paints";
}

// Each attribute a gradient or pattern leaves out comes from the nearest
// element of its xlink:href chain that sets it; geometry only from its own
// kind, units, transform, spread and stops across linear and radial.
// A ramp of black to white over n pixels puts pixel x at entry
// 512 (x + 0.5) / n, and entry e (even) is grey 255 (e / 2) / 256.
TEST(gradient_chain, every_attribute_comes_from_the_nearest_element_that_sets_it)
{
    drawn_document d("chains.svg", 64, 48);
    const px red{255, 0, 0, 255};
    const probe probes[] = {
        // Own x1 = 32, x2 = 64 inherited: 32 pixels, x 40 at entry 136.
        {"own x1, inherited x2: before the vector", 10, 1, grey(0)},
        {"own x1, inherited x2: on the ramp", 40, 1, grey(255 * 68 / 256)},
        {"own x1, inherited x2: further on", 48, 1, grey(255 * 132 / 256)},
        // A linear gradient takes the radial one's stops and units but not
        // its circle: across the box, left to right.
        {"stops from a radial gradient, its own default vector", 10, 5, grey(ramp_at(10))},
        {"... to the box's right edge", 63, 5, grey(ramp_at(63))},
        // Through a gradient defined later, to the stops of a third.
        {"stops two references away, forward", 10, 9, grey(ramp_at(10))},
        {"a loop stops where it comes back: the rest still paints", 10, 13, grey(ramp_at(10))},
        // A radial gradient takes a linear one's stops and units, its own
        // circle of 32 about (32, 18): 256 units a pixel. (40.5, 17.5) is
        // (2176, -128) off, distance 2180, entry 136, f = 68, grey 67;
        // (56.5, 17.5) is (6272, -128) off, 6273, entry 392, f = 196.
        {"stops and units from a linear gradient, its own circle", 40, 17, grey(255 * 68 / 256)},
        {"... further out", 56, 17, grey(255 * 196 / 256)},
        // Own cx 16, cy and r 16 inherited: x 2 lies 13.5 from the centre,
        // entry 512 x 13.5 / 16 = 432; x 40 lies past the radius.
        {"own cx, inherited cy and r: inside", 2, 30, grey(255 * 216 / 256)},
        {"own cx, inherited cy and r: past the radius", 40, 30, grey(255)},
        // Own width 16, height 8 and content inherited: red 0..4 of each
        // 16 wide cell.
        {"own pattern width, inherited height and content: red", 2, 41, red},
        {"... clear past the content", 10, 41, clear},
        {"... the next cell", 18, 41, red},
        {"... below the content", 2, 45, clear},
    };
    expect_pixels(d, probes);
}

} // namespace
