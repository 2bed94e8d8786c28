// Pixels of small paths drawn through the tile canvas, against values worked
// out by hand from the coverage, the 1.5 coverage gamma and the drawing
// blend: a = (alpha x (cover + 1)) >> 8, channel = (s x a + d x (256 - a)) >> 8,
// alpha = d.a + a - ((d.a x a + 255) >> 8).
#include "support/render/canvas_scene.hpp"

#include "compile/paint_source.hpp"
#include "document/document_loader.hpp"
#include "document/elements/paint/linear_gradient_element.hpp"
#include "document/elements/paint/stop_element.hpp"
#include "document/visit_context.hpp"

#include <agg_gamma_functions.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

using namespace dorlin;
using canvas_test::clear;
using canvas_test::opaque_black;
using canvas_test::px;
using canvas_test::scene;
using canvas_test::stroke_only;

// Both ways of building a canvas are checked, through the scene and directly over a buffer,
// because every expected alpha for partly covered pixels below depends on this exponent.
TEST(canvas_gamma, tile_canvas_maps_coverage_through_power_one_and_a_half)
{
    scene s(4, 4);
    auto c = s.canvas();
    EXPECT_EQ(c->gamma_exponent(), 1.5);
    // round((i / 255)^1.5 x 255)
    const std::pair<unsigned, unsigned> cases[] = {{0, 0}, {64, 32}, {128, 91}, {255, 255}};
    // For 128: 128 / 255 = 0.502, to the power 1.5 is 0.356, times 255 is 90.7, so 91. The ends 0
    // and 255 map to themselves, which keeps uncovered pixels clear and full ones opaque.
    for (auto [cover, expected] : cases) EXPECT_EQ(c->gamma_of(cover), expected) << cover;

    raster_canvas offscreen(s.image().rbuf(), agg::rect_d(0, 0, 4, 4), rgba8(0, 0, 0, 0));
    EXPECT_EQ(offscreen.gamma_of(128), 91u);
}

// Canvases on many threads at once, with more exponents than are kept,
// each asked more than once: every canvas's table is the one the library's
// own rasteriser makes of the power, uround((i / 255)^e x 255).
TEST(canvas_gamma, every_canvas_on_any_thread_has_the_librarys_table_of_its_power)
{
    const double exponents[] = {1.5, 1.0, 2.2, 0.45, 3.0, 1.25, 0.8, 1.8, 2.6, 0.6, 1.5, 2.2};
    std::vector<std::vector<unsigned>> expected;
    for (double e : exponents) {
        rasterizer_type library;
        library.gamma(agg::gamma_power(e));
        std::vector<unsigned> table;
        for (unsigned i = 0; i < 256; ++i) table.push_back(library.apply_gamma(i));
        expected.push_back(table);
    }
    constexpr int threads = 6;
    std::vector<std::vector<int>> wrong(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            owned_image image(4, 4);
            for (int round = 0; round < 3; ++round)
                for (std::size_t k = 0; k < std::size(exponents); ++k) {
                    const std::size_t n = (k + std::size_t(t)) % std::size(exponents);
                    raster_canvas canvas(image.rbuf(), agg::rect_d(0, 0, 4, 4), rgba8(0, 0, 0, 0), exponents[n]);
                    for (unsigned i = 0; i < 256; ++i)
                        if (canvas.gamma_of(i) != expected[n][i]) wrong[std::size_t(t)].push_back(int(n));
                }
        });
    for (std::thread& t : running) t.join();
    for (int t = 0; t < threads; ++t) EXPECT_TRUE(wrong[std::size_t(t)].empty()) << "thread " << t;
}

// A colour's own alpha (rgba(), #rrggbbaa) multiplies the opacity it is
// drawn with.
TEST(canvas_fill, a_colours_alpha_multiplies_the_opacity)
{
    scene s(4, 4);
    const unsigned r = s.rect(1, 1, 3, 3);
    auto c = s.canvas();
    attribute_record a;
    // The top byte is the alpha: 0x40 is 64, followed by red 0xFF and zero green and blue.
    a.set(slot::fill_colour, 0x40FF0000u); // red with alpha 64
    a.set_float(slot::fill_opacity, 0.5f); // alpha becomes 0.5 x 64 = 32
    c->draw_path(r, agg::trans_affine(), a);
    // a = round(0.5 x 64 / 255 x 255) = 32; red = (255 x 32) >> 8 = 31.
    EXPECT_EQ(s.at(1, 1), (px{31, 0, 0, 32}));
    EXPECT_EQ(s.at(2, 2), (px{31, 0, 0, 32}));
    // The edges lie on whole pixels, so rows and columns 1 and 2 are fully covered and the gamma
    // plays no part; 0 and 3 are outside and keep the background.
    EXPECT_EQ(s.at(0, 0), clear);
    EXPECT_EQ(s.at(3, 3), clear);
}

TEST(canvas_fill, half_covered_pixels_blend_after_the_gamma)
{
    // Column 1 is half covered: coverage 128, 91 after the gamma.
    struct row {
        rgba8 background;
        px edge;
    };
    const row cases[] = {
        // a = (255 x 92) >> 8 = 91; red = (255 x 91) >> 8 = 90.
        {rgba8(0, 0, 0, 0), {90, 0, 0, 91}},
        // over white: red stays 255, green = (255 x 165) >> 8 = 164,
        // alpha = 255 + 91 - ((255 x 91 + 255) >> 8) = 255.
        {rgba8(255, 255, 255, 255), {255, 164, 164, 255}},
    };
    for (const row& c : cases) {
        scene s(4, 2, c.background);
        // The right edge at 1.5 cuts column 1 in half over both rows, leaves column 0 full and
        // does not reach column 2.
        const unsigned r = s.rect(0, 0, 1.5, 2);
        attribute_record a;
        a.set(slot::fill_colour, 0xFFFF0000u);
        s.canvas()->draw_path(r, agg::trans_affine(), a);
        EXPECT_EQ(s.at(0, 0), (px{255, 0, 0, 255}));
        EXPECT_EQ(s.at(1, 0), c.edge);
        EXPECT_EQ(s.at(1, 1), c.edge);
        // Column 2 must show the background given to the scene, which also proves that the canvas
        // laid it down: the image itself starts as zeros.
        EXPECT_EQ(s.at(2, 0), (px{c.background.r, c.background.g, c.background.b, c.background.a}));
    }
}

TEST(canvas_fill, fill_rule_decides_whether_a_nested_square_of_the_same_winding_is_filled)
{
    // Both squares run in the same direction, so a point in the inner one has winding 2. That is
    // not zero, so rule 0 fills it; it is even, so rule 1 leaves a hole.
    const std::pair<std::uint32_t, px> cases[] = {{0, opaque_black}, {1, clear}};
    for (auto [rule, inner] : cases) {
        scene s(6, 6);
        const unsigned id = s.paths.start_new_path();
        s.paths.move_to(0, 0);
        s.paths.line_to(6, 0);
        s.paths.line_to(6, 6);
        s.paths.line_to(0, 6);
        s.paths.close_polygon();
        // No start_new_path comes between the squares, so this contour belongs to the same path.
        // As two paths, each square would be filled by itself and the rule would change nothing.
        s.paths.move_to(2, 2);
        s.paths.line_to(4, 2);
        s.paths.line_to(4, 4);
        s.paths.line_to(2, 4);
        s.paths.close_polygon();
        attribute_record a;
        a.set(slot::fill_rule, rule);
        s.canvas()->draw_path(id, agg::trans_affine(), a);
        EXPECT_EQ(s.at(0, 0), opaque_black) << rule;
        EXPECT_EQ(s.at(2, 2), inner) << rule;
    }
}

TEST(canvas_stroke, width_sets_the_covered_rows)
{
    struct row {
        float width;
        // Half coverage is 128, which the gamma turns into 91, and (255 x 92) >> 8 = 91. Full
        // coverage stays 255.
        int alpha_by_row[4];
    };
    const row cases[] = {
        {2.0f, {0, 255, 255, 0}}, // y 1..3: rows 1 and 2 fully covered
        {1.0f, {0, 91, 91, 0}},   // y 1.5..2.5: half of rows 1 and 2
    };
    for (const row& c : cases) {
        scene s(4, 4);
        const unsigned l = s.line(0, 2, 4, 2);
        attribute_record a = stroke_only(c.width);
        s.canvas()->draw_path(l, agg::trans_affine(), a);
        for (int y = 0; y < 4; ++y) EXPECT_EQ(s.at(1, y).a, c.alpha_by_row[y]) << "width " << c.width << " row " << y;
    }
}

TEST(canvas_stroke, is_made_in_user_space_and_moved_by_the_transform)
{
    // Width 0.5 under scale 4 is 2 pixels wide.
    scene s(8, 8);
    // The line lands on device y = 0.5 x 4 = 2, so a stroke 2 pixels wide covers y 1..3, which is
    // rows 1 and 2.
    const unsigned l = s.line(0, 0.5, 2, 0.5);
    attribute_record a = stroke_only(0.5f);
    s.canvas(agg::trans_affine_scaling(4))->draw_path(l, agg::trans_affine(), a);
    EXPECT_EQ(s.at(3, 0).a, 0);
    EXPECT_EQ(s.at(3, 1).a, 255);
    EXPECT_EQ(s.at(3, 2).a, 255);
    EXPECT_EQ(s.at(3, 3).a, 0);
    // The line's end at x = 2 scales to 8, so the last column is covered as well: length and width
    // grow together.
    EXPECT_EQ(s.at(7, 1).a, 255);
}

// Columns 0..7 of a horizontal dashed line of width 2 (rows 1 and 2).
std::vector<int> dashed_columns(std::initializer_list<float> lengths, float offset)
{
    scene s(8, 4);
    const unsigned l = s.line(0, 2, 8, 2);
    attribute_record a = stroke_only(2.0f);
    // The slot holds the index of a dash element in the scene's table, not the lengths themselves.
    a.set(slot::stroke_dasharray, index_value(s.dashes(lengths)));
    a.set_float(slot::stroke_dashoffset, offset);
    s.canvas()->draw_path(l, agg::trans_affine(), a);
    std::vector<int> covered;
    // Only full alpha counts as covered. The lengths and offsets used with this helper put dash
    // ends on whole pixels, so a partly covered column would mean a misplaced dash and reads as 0.
    for (int x = 0; x < 8; ++x) covered.push_back(s.at(x, 1).a == 255 ? 1 : 0);
    return covered;
}

TEST(canvas_stroke, dashes_pair_the_lists_entries_and_shift_by_the_offset)
{
    struct row {
        // An initializer_list only refers to its elements. Brace-initialising the table below
        // extends the life of those arrays to that of the table, so the lists are still valid in
        // the loop.
        std::initializer_list<float> lengths;
        float offset;
        std::vector<int> columns;
    };
    // Entries alternate dash and gap. With {2, 2} and offset 1 the line starts 1 into a dash: one
    // covered column is left, then two empty, two covered, two empty and one covered. A negative
    // offset is brought into the period first: -1 + 4 = 3.
    const row cases[] = {
        {{2, 2}, 0.0f, {1, 1, 0, 0, 1, 1, 0, 0}},
        {{2, 2}, 1.0f, {1, 0, 0, 1, 1, 0, 0, 1}},
        {{2, 2}, -1.0f, {0, 1, 1, 0, 0, 1, 1, 0}}, // counts back: the phase is 3, in the gap
        {{2, 2}, 1e30f, {1, 1, 0, 0, 1, 1, 0, 0}}, // whole periods; must not walk them
        {{2, 2, 4}, 0.0f, {1, 1, 0, 0, 1, 1, 0, 0}}, // an odd last entry is dropped
        {{1, 1, 2, 4}, 0.0f, {1, 0, 1, 1, 0, 0, 0, 0}},
    };
    for (const row& c : cases) EXPECT_EQ(dashed_columns(c.lengths, c.offset), c.columns) << "offset " << c.offset;
}

TEST(canvas_stroke, lists_that_cannot_dash_draw_the_stroke_solid)
{
    const std::vector<int> solid(8, 1);
    // Each list here is refused as a whole and the stroke drawn without dashes, rather than
    // dropped, so all eight columns must be covered.
    EXPECT_EQ(dashed_columns({0, 0}, 0.0f), solid);  // period 0 would never advance
    EXPECT_EQ(dashed_columns({-2, 2}, 0.0f), solid); // negative length
    EXPECT_EQ(dashed_columns({std::numeric_limits<float>::quiet_NaN(), 2}, 0.0f), solid);
    // An empty list gives a dash element whose run is (-1, -1), so this covers a reference to an
    // element that holds no lengths.
    EXPECT_EQ(dashed_columns({}, 0.0f), solid);
}

TEST(canvas_stroke, more_dashes_than_can_be_walked_draw_solid)
{
    scene s(8, 4);
    // With a period of 8 this line would need about 1.25e29 dashes, far more than a loop could
    // step through, although only 8 pixels of it are visible.
    const unsigned l = s.line(0, 2, 1e30, 2);
    attribute_record a = stroke_only(2.0f);
    a.set(slot::stroke_dasharray, index_value(s.dashes({5, 3})));
    s.canvas()->draw_path(l, agg::trans_affine(), a);
    // Column 6 lies in the first gap, 5..8, of the dashed line, so full alpha there can only come
    // from a solid stroke.
    EXPECT_EQ(s.at(6, 1).a, 255);
}

// Rows 1 and 2 of a horizontal line of device width 2 are fully covered, so
// the stroke's coverage there is the dash coverage alone: g = round(c x 255)
// through the gamma (1 stays 1), a = (255 x (g + 1)) >> 8 over clear.
TEST(canvas_stroke, dashes_finer_than_a_quarter_pixel_draw_solid_at_their_coverage)
{
    struct row {
        std::initializer_list<float> lengths;
        int cap;
        double scale; // user units to pixels
        int alpha;
    };
    const row cases[] = {
        // 0.05 / 0.2 = 0.25: g = 64, a = (255 x 65) >> 8 = 64.
        {{0.05f, 0.15f}, agg::butt_cap, 1.0, 64},
        // 0.5: g = 128, a = (255 x 129) >> 8 = 128.
        {{0.1f, 0.1f}, agg::butt_cap, 1.0, 128},
        // Two dashes of 0.05 in a period of 0.2: 0.5 again.
        {{0.05f, 0.05f, 0.05f, 0.05f}, agg::butt_cap, 1.0, 128},
        // A period of 2 user units is 0.2 pixels at scale 0.1: 0.5.
        {{1.0f, 1.0f}, agg::butt_cap, 0.1, 128},
        // Dashes of length 0 draw nothing without caps ...
        {{0.0f, 0.2f}, agg::butt_cap, 1.0, 0},
        // ... and each dash's caps add the width (2 in 0.2): clamped to 1.
        {{0.0f, 0.2f}, agg::round_cap, 1.0, 255},
        {{0.0f, 0.2f}, agg::square_cap, 1.0, 255},
    };
    for (const row& c : cases) {
        scene s(16, 4);
        // Line and width are given in user units divided by the scale, so that each case lands on
        // the same pixels. At scale 0.1 the line runs from (0, 20) to (160, 20) with width 20,
        // which is 16 pixels long and 2 wide.
        const double user = 1.0 / c.scale;
        const unsigned l = s.line(0, 2 * user, 16 * user, 2 * user);
        attribute_record a = stroke_only(float(2 * user));
        a.set(slot::stroke_linecap, std::uint32_t(c.cap));
        a.set(slot::stroke_dasharray, index_value(s.dashes(c.lengths)));
        s.canvas(agg::trans_affine_scaling(c.scale))->draw_path(l, agg::trans_affine(), a);
        // Separate columns must agree exactly: the coverage is spread evenly along the line and no
        // trace of the dash pattern may show.
        for (int x : {3, 8, 12}) {
            EXPECT_EQ(s.at(x, 1), (px{0, 0, 0, c.alpha})) << "cap " << c.cap << " x " << x;
            EXPECT_EQ(s.at(x, 2), (px{0, 0, 0, c.alpha})) << "cap " << c.cap << " x " << x;
        }
        // Row 0 is outside the stroke, so the coverage must not spill past its edge, with or
        // without caps.
        EXPECT_EQ(s.at(8, 0), clear);
    }
}

TEST(canvas_clip_mode, draws_every_shape_as_an_unstroked_fill_of_one_one_one)
{
    scene s(8, 8);
    const unsigned r = s.rect(2, 2, 6, 6);
    auto c = s.canvas();
    c->set_clip_mode(true);
    EXPECT_TRUE(c->clip_mode());
    // The record switches the fill off and asks for a red stroke. Clip mode overrides both: the
    // shape is filled all the same, and with (1, 1, 1) instead of a colour from the record.
    attribute_record a = stroke_only(2.0f, 0xFFFF0000u);
    c->draw_path(r, agg::trans_affine(), a);
    EXPECT_EQ(s.at(3, 3), (px{1, 1, 1, 255}));
    // A stroke of width 2 on the edge x = 2 would cover x 1..3, so column 1 would turn red if it
    // were drawn.
    EXPECT_EQ(s.at(1, 3), clear) << "the stroke is not drawn";
}

// A server that never becomes ready to paint.
class unready_server : public paint_server {
public:
    unready_server() : paint_server(nullptr, 1) {}
    const char* name() const override { return "unready"; }
};

// A linear gradient in user space from x = 0 to x = `length` through stops
// of the given colours at offsets 0 and 1 (one stop: that colour all
// over), prepared as after loading; its row in the scene.
int gradient_in(scene& s, double length, std::initializer_list<const char*> colours)
{
    auto* g = new linear_gradient_element(nullptr, 1);
    const int index = s.place(g);
    document_loader loader(s.paths, s.attributes, s.elements);
    g->set_attribute(loader, "gradientUnits", "userSpaceOnUse");
    g->set_attribute(loader, "x2", std::to_string(length).c_str());
    int offset = 0;
    for (const char* colour : colours) {
        auto* stop = new stop_element(g, 2);
        g->set_last_index(s.place(stop));
        stop->set_attribute(loader, "stop-color", colour);
        if (colours.size() > 1) stop->set_attribute(loader, "offset", std::to_string(offset++).c_str());
    }
    visit_context prepare(visit_mode::prepare, &s.attributes, &s.elements);
    g->visit(prepare);
    return index;
}

TEST(canvas_paint_server, fill_gets_the_total_transform_and_the_fill_opacity)
{
    // Black at x = 0 to white at x = 8 user units: a device pixel whose
    // centre lies at user x reads entry i = floor(64 x) of the ramp, and
    // entry i holds grey 255 f / 256 for f = floor(i / 2 + 0.75).
    scene s(8, 8);
    const int index = gradient_in(s, 8, {"black", "white"});
    const unsigned r = s.rect(0, 0, 1, 1);
    auto c = s.canvas(agg::trans_affine_scaling(2));
    attribute_record a;
    a.set(slot::fill_kind, paint_kind::server);
    a.set(slot::fill_server, index_value(index));
    a.set_float(slot::fill_opacity, 0.5f);
    const draw_item half = c->item_of(r, agg::trans_affine_translation(1, 1), a);
    ASSERT_NE(half.style.fill_paint.source, nullptr);
    const auto& placed = std::get<placed_gradient>(half.style.fill_paint.source->placed);
    EXPECT_EQ(placed.ramp[0].a, 128) << "255 x 0.5, rounded";
    EXPECT_EQ(placed.ramp[511].a, 128);

    // Device pixels 2 and 3 under (2, 0, 0, 2, 2, 2) are user x 0.25 and
    // 0.75: entries 16 and 48, greys 7 and 23.
    a.set_float(slot::fill_opacity, 1.0f);
    c->draw_path(r, agg::trans_affine_translation(1, 1), a);
    EXPECT_EQ(s.at(2, 2), (px{7, 7, 7, 255}));
    EXPECT_EQ(s.at(3, 3), (px{23, 23, 23, 255}));
    EXPECT_EQ(s.at(1, 1), clear);

    // Under the paint transform (3, 0, 0, 3, 0, 0) instead, the same
    // pixels are user x 2.5 / 3 and 3.5 / 3: entries 53 and 74, greys 26
    // and 36.
    const agg::trans_affine text_space(3, 0, 0, 3, 0, 0);
    c->set_paint_transform(&text_space);
    c->draw_path(r, agg::trans_affine_translation(1, 1), a);
    EXPECT_EQ(s.at(2, 2), (px{26, 26, 26, 255}));
    EXPECT_EQ(s.at(3, 3), (px{36, 36, 36, 255}));
}

TEST(canvas_paint_server, a_stroke_of_sub_pixel_dashes_paints_at_the_dash_coverage)
{
    // Coverage 0.25 (see above): a = 64, blue = (255 x 64) >> 8 = 63.
    scene s(16, 4);
    const int index = gradient_in(s, 1, {"blue"});
    const unsigned l = s.line(0, 2, 16, 2);
    attribute_record a = stroke_only(2.0f);
    a.set(slot::stroke_kind, paint_kind::server);
    a.set(slot::stroke_server, index_value(index));
    a.set(slot::stroke_dasharray, index_value(s.dashes({0.05f, 0.15f})));
    auto c = s.canvas();
    c->draw_path(l, agg::trans_affine(), a);
    EXPECT_EQ(s.at(8, 1), (px{0, 0, 63, 64}));
    EXPECT_EQ(s.at(8, 2), (px{0, 0, 63, 64}));
    // The canvas's next draw has the full coverage again.
    const unsigned r = s.rect(0, 3, 16, 4);
    attribute_record fill;
    fill.set(slot::fill_colour, 0xFF000000u);
    c->draw_path(r, agg::trans_affine(), fill);
    EXPECT_EQ(s.at(8, 3), opaque_black);
}

TEST(canvas_paint_server, a_fill_without_a_prepared_painter_draws_nothing_but_the_stroke_still_draws)
{
    scene s(8, 8);
    const int unprepared = s.place(new unready_server);
    const int not_a_painter = s.dashes({1, 1});
    const unsigned r = s.rect(2, 2, 6, 6);
    for (int target : {unprepared, not_a_painter, 99}) {
        auto c = s.canvas();
        attribute_record a = stroke_only(2.0f, 0xFFFF0000u);
        a.set(slot::fill_on, 1);
        a.set(slot::fill_kind, paint_kind::server);
        a.set(slot::fill_server, index_value(target));
        c->draw_path(r, agg::trans_affine(), a);
        EXPECT_EQ(s.at(4, 4), clear) << target;
        EXPECT_EQ(s.at(2, 4), (px{255, 0, 0, 255})) << target;
    }
}

TEST(canvas_bad_geometry, huge_shapes_still_cover_the_tile)
{
    scene s(8, 8);
    // Coordinates of this size do not fit the integer subpixels of the rasterizer, so the shape
    // has to be cut down to the tile before conversion and not thrown away.
    const unsigned huge_rect = s.rect(-1e30, -1e30, 1e30, 1e30);
    const unsigned huge_curve = s.paths.start_new_path();
    s.paths.move_to(-1e30, -1e30);
    // Halfway along, the curve is at x = 0.5e30, y = 0, and the closing edge runs at x = -1e30, so
    // the tile lies well inside the shape.
    s.paths.curve4(1e30, -1e30, 1e30, 1e30, -1e30, 1e30);
    s.paths.close_polygon();
    for (unsigned id : {huge_rect, huge_curve}) {
        auto c = s.canvas();
        attribute_record a;
        c->draw_path(id, agg::trans_affine(), a);
        EXPECT_EQ(s.at(0, 0), opaque_black) << id;
        EXPECT_EQ(s.at(7, 7), opaque_black) << id;
    }
}

TEST(canvas_bad_geometry, transforms_that_overflow_collapse_or_give_nan_draw_nothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the second matrix 1e308 x 1e308 exceeds the largest double, about 1.8e308, so the scale
    // becomes infinite although both factors are finite.
    const agg::trans_affine cases[] = {
        agg::trans_affine(nan, 0, 0, 1, 0, 0),
        agg::trans_affine(1e308, 0, 0, 1e308, 0, 0) * agg::trans_affine_scaling(1e308),
        agg::trans_affine(1, 0, 0, 1, std::numeric_limits<double>::infinity(), 0),
        agg::trans_affine(0, 0, 0, 0, 4, 4), // scale 0: flattening tolerance without bound
    };
    for (const agg::trans_affine& m : cases) {
        scene s(8, 8);
        const unsigned r = s.rect(0, 0, 8, 8);
        auto c = s.canvas();
        attribute_record a;
        // The fill is on by default, so with the stroke added both ways of drawing have to cope
        // with the matrix.
        a.set(slot::stroke_on, 1);
        c->draw_path(r, m, a);
        // Any touched pixel fails, not only those at the corners. The assertion ends the whole
        // test at the first one, so later matrices are then not tried.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(s.at(x, y), clear);
    }
}

TEST(canvas_bad_geometry, stroke_of_enormous_width_covers_the_tile)
{
    scene s(8, 8);
    const unsigned l = s.line(0, 4, 8, 4);
    attribute_record a = stroke_only(1e30f);
    // This slot takes agg's cap values, as in the test of fine dashes, where 2 is the round cap.
    // Here that means an arc with a radius of 5e29.
    a.set(slot::stroke_linecap, 2);
    a.set(slot::stroke_linejoin, 2);
    s.canvas()->draw_path(l, agg::trans_affine(), a);
    EXPECT_EQ(s.at(0, 0), opaque_black);
    EXPECT_EQ(s.at(7, 7), opaque_black);
}

TEST(canvas_bad_geometry, a_path_id_past_the_storage_draws_nothing)
{
    scene s(4, 4);
    // The storage holds a path that would cover the whole tile, so a clear pixel shows that the
    // bad id was not replaced by a path that exists.
    s.rect(0, 0, 4, 4);
    attribute_record a;
    s.canvas()->draw_path(unsigned(-1), agg::trans_affine(), a);
    EXPECT_EQ(s.at(1, 1), clear);
}

} // namespace
