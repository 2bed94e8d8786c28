// Glyphs along paths: start offsets, anchors at the path's start, the end of
// an open path, closed contours, gaps between subpaths, curves, the basic
// shapes, the right side, and the text's positions around its textPaths.
// On the straight paths a glyph's origin is the point at its start
// distance.
// Text along a path is shaped: advances come from the font file, read here.
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-9;

class text_path : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("paths.svg").c_str());
        sans = new font_file("DejaVu Sans");
    }
    static void TearDownTestSuite()
    {
        delete sans;
        delete root;
    }
    static std::vector<placed_glyph> glyphs(const char* id) { return glyphs_of(*root, id); }
    // Start distances of the characters laid from `from`, scaled.
    static std::vector<double> starts(const char* text, double from, double scale = 1.0)
    {
        std::vector<double> out;
        for (const char* p = text; *p; ++p) {
            out.push_back(from);
            from += sans->advance(static_cast<unsigned char>(*p)) * scale;
        }
        return out;
    }
    static double adv(char c, double scale = 1.0) { return sans->advance(static_cast<unsigned char>(c)) * scale; }

    static document_root* root;
    static font_file* sans;
};

document_root* text_path::root = nullptr;
font_file* text_path::sans = nullptr;

TEST_F(text_path, glyphs_start_at_the_offset_along_the_path)
{
    const struct {
        const char* id;
        std::vector<double> x;
        double y;
    } cases[] = {
        {"half", {100}, 100},                 // 50 % of 200
        {"offset", {40, 40 + adv('a')}, 100}, // a length
        {"span_x", {0, 30}, 100},             // x on a span is a distance
        {"vertical", {0, adv('a')}, 100},     // vertical text runs along the path
        {"path_transform", {0}, 20},          // the path's own transform applies
        // Glyphs keep their shapes and spacing whatever method and spacing say.
        {"method_and_spacing", {40, 40 + adv('a')}, 100},
        {"method_and_spacing_odd", {40, 40 + adv('a')}, 100},
    };
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs(c.id);
        ASSERT_EQ(g.size(), c.x.size()) << c.id;
        for (std::size_t i = 0; i < g.size(); ++i) {
            EXPECT_NEAR(g[i].x, c.x[i], near) << c.id << " " << i;
            EXPECT_NEAR(g[i].y, c.y, near) << c.id << " " << i;
            EXPECT_NEAR(g[i].angle, 0.0, near) << c.id << " " << i;
        }
    }
}

TEST_F(text_path, a_glyph_shows_once_its_middle_reaches_the_path)
{
    // Centred on distance 0: the chunk starts before the path.
    const char* text = "abcd";
    const double w = starts(text, 0).back() + adv('d');
    const std::vector<double> s = starts(text, -w / 2);
    std::vector<double> want;
    for (int i = 1; i < 4; ++i)
        if (s[i] + adv(text[i]) / 2 >= 0) want.push_back(s[i]);
    const std::vector<placed_glyph> g = glyphs("middle_at_start");
    ASSERT_EQ(g.size(), want.size());
    ASSERT_LT(want.size(), 4u); // the first glyph is hidden
    for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i].x, want[i], near) << i;
}

TEST_F(text_path, a_glyph_before_the_start_shows_while_its_middle_is_on_the_path)
{
    // From -10: a glyph whose middle reaches the path shows, its start on
    // the line that continues the path backwards.
    const char* text = "abc";
    const std::vector<double> s = starts(text, -10);
    std::vector<double> want;
    for (int i = 0; i < 3; ++i)
        if (s[i] + adv(text[i]) / 2 >= 0) want.push_back(s[i]);
    ASSERT_LT(s[0], 0.0);
    const std::vector<placed_glyph> g = glyphs("negative");
    ASSERT_EQ(g.size(), want.size());
    for (std::size_t i = 0; i < g.size(); ++i) {
        EXPECT_NEAR(g[i].x, want[i], near) << i;
        EXPECT_NEAR(g[i].y, 100, near) << i;
    }
}

TEST_F(text_path, glyphs_whose_middle_passes_the_end_are_dropped)
{
    const char* text = "abcdefghij";
    const std::vector<double> s = starts(text, 0);
    std::size_t shown = 0;
    while (shown < s.size() && s[shown] + adv(text[shown]) / 2 <= 200) ++shown;
    ASSERT_LT(shown, s.size());
    const std::vector<placed_glyph> g = glyphs("too_long");
    ASSERT_EQ(g.size(), shown);
    for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i].x, s[i], near) << i;
}

TEST_F(text_path, a_closed_path_runs_back_to_its_first_vertex)
{
    // From the start of a closed triangle the text shows while the middle
    // of its glyphs is within one length of the start.
    const char* text = "abcdefghijklmnopq";
    const double total = 200 + 100 * std::sqrt(2.0);
    const std::vector<double> s = starts(text, 0, 0.5);
    std::size_t shown = 0;
    while (shown < s.size() && s[shown] + adv(text[shown], 0.5) / 2 <= total) ++shown;
    const std::vector<placed_glyph> g = glyphs("closed");
    ASSERT_EQ(g.size(), shown);
    // The last glyph wholly on the closing segment runs up and left.
    std::size_t last = 0;
    for (std::size_t i = 0; i < shown; ++i)
        if (s[i] >= 200 && s[i] + adv(text[i], 0.5) <= total) last = i;
    ASSERT_GT(last, 0u);
    EXPECT_NEAR(g[last].angle, -135.0, 1e-6);
    const double along = s[last] - 200;
    EXPECT_NEAR(g[last].x, 100 - along / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(g[last].y, 100 - along / std::sqrt(2.0), 1e-6);
}

TEST_F(text_path, on_a_closed_loop_text_past_the_end_continues_from_the_start)
{
    // A square of side 100 (length 400) from 300 along it: the text starts
    // on the closing side, running up from (0, 100), comes round to the
    // top side from (0, 0) and shows while a glyph's middle is within 400
    // of the offset.
    const char* text = "abcdefghijklmnopqrstuvwxyz";
    const std::vector<double> s = starts(text, 300, 0.5);
    const std::vector<placed_glyph> g = glyphs("wrapping");
    std::size_t shown = 0;
    while (shown < s.size() && s[shown] + adv(text[shown], 0.5) / 2 - 300 <= 400) ++shown;
    ASSERT_LT(shown, s.size());
    ASSERT_EQ(g.size(), shown);
    int on_top = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        const double end = s[i] + adv(text[i], 0.5);
        if (end <= 400) {
            EXPECT_NEAR(g[i].x, 0, 1e-6) << i;
            EXPECT_NEAR(g[i].y, 100 - (s[i] - 300), 1e-6) << i;
            EXPECT_NEAR(g[i].angle, -90, 1e-6) << i;
        } else if (s[i] >= 400 && end <= 500) {
            EXPECT_NEAR(g[i].x, s[i] - 400, 1e-6) << i;
            EXPECT_NEAR(g[i].y, 0, 1e-6) << i;
            EXPECT_NEAR(g[i].angle, 0, 1e-6) << i;
            ++on_top;
        }
    }
    EXPECT_GT(on_top, 2);
}

TEST_F(text_path, the_gap_between_subpaths_adds_no_distance)
{
    const char* text = "abcdefghijk";
    const std::vector<double> s = starts(text, 0, 0.5);
    const std::vector<placed_glyph> g = glyphs("gap");
    ASSERT_EQ(g.size(), s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A glyph wholly on one part stands on it.
        if (s[i] + adv(text[i], 0.5) <= 100) {
            EXPECT_NEAR(g[i].y, 0, near) << i;
            EXPECT_NEAR(g[i].x, s[i], near) << i;
        } else if (s[i] >= 100) {
            EXPECT_NEAR(g[i].y, 50, near) << i;
            EXPECT_NEAR(g[i].x, s[i] - 100, near) << i;
        }
    }
}

TEST_F(text_path, on_a_curve_each_glyph_centres_on_its_middle_and_turns_to_its_chord)
{
    // A circle of radius 100 about (200, 200), from its top, clockwise: at
    // distance d the point is (200 + r sin(d/r), 200 - r cos(d/r)); the
    // chord from a glyph's start to its end turns by the angle of its
    // middle.
    const double r = 100;
    const char* text = "ab";
    const std::vector<double> s = starts(text, 10);
    const std::vector<placed_glyph> g = glyphs("on_circle");
    ASSERT_EQ(g.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const double half = adv(text[i]) / 2;
        const double t = (s[i] + half) / r; // the middle's angle
        const double mx = 200 + r * std::sin(t), my = 200 - r * std::cos(t);
        // The glyph's origin: half an advance back from the middle along
        // the chord.
        const double want_x = mx - half * std::cos(t), want_y = my - half * std::sin(t);
        // The circle is flattened into chords a fraction of a unit off the
        // arc: allow for that (a glyph turned to its start instead of its
        // middle would be 12 degrees off, one placed by its start 20 units).
        EXPECT_NEAR(g[i].x, want_x, 0.25) << i;
        EXPECT_NEAR(g[i].y, want_y, 0.25) << i;
        EXPECT_NEAR(g[i].angle, t * 180 / agg::pi, 0.5) << i;
    }
}

TEST_F(text_path, draws_nothing_without_a_path_to_follow)
{
    EXPECT_TRUE(glyphs("rect_target").empty());
    EXPECT_TRUE(glyphs("no_target").empty());
}

TEST_F(text_path, basic_shapes_start_where_their_outline_does_and_run_its_way)
{
    // Straight sides: the glyph's origin is the point at its start distance
    // and it turns with the side. A rect runs clockwise from its top left
    // corner (from the end of the top left corner's curve when rounded), a
    // line from its first point, a polyline and a polygon from their first
    // point; on the right side a path runs backwards from its end.
    const struct {
        const char* id;
        double x, y, angle;
    } cases[] = {
        {"on_box", 250, 60, 90},       // 210 along: 10 down the right side
        {"on_rounded", 70, 50, 0},     // the top side starts 20 in
        {"on_box_right", 50, 50, 90},  // down the left side, backwards
        {"on_line_right", 200, 100, 180},
        {"on_up", 10, 295, -90},       // upwards from (10, 300)
        {"on_steps", 110, 30, 90},     // 20 down the second leg
        {"on_wedge", 110, 110, -135},  // the closing side starts 200 along
        {"own_path", 0, 50, 0},        // the path attribute wins over href
    };
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs(c.id);
        ASSERT_EQ(g.size(), 1u) << c.id;
        EXPECT_NEAR(g[0].x, c.x, 1e-6) << c.id;
        EXPECT_NEAR(g[0].y, c.y, 1e-6) << c.id;
        EXPECT_NEAR(g[0].angle, c.angle, 1e-6) << c.id;
    }
}

TEST_F(text_path, circles_and_ellipses_start_at_their_right_and_run_clockwise)
{
    // A circle of radius 100 about (200, 200) is 200 pi long; a quarter of
    // it along, the glyph's middle stands past the bottom, (200, 300), by
    // half its advance, running left. An ellipse starts at (300, 200)
    // running down. Both are flattened into chords a fraction of a unit
    // off the curve.
    const double half = adv('a') / 2;
    const double t = agg::pi / 2 + half / 100; // the middle's angle on the circle
    const double mx = 200 + 100 * std::cos(t), my = 200 + 100 * std::sin(t);
    const std::vector<placed_glyph> ring = glyphs("on_ring");
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_NEAR(ring[0].x, mx + half * std::sin(t), 0.25);
    EXPECT_NEAR(ring[0].y, my - half * std::cos(t), 0.25);
    EXPECT_NEAR(std::remainder(ring[0].angle - (t * 180 / agg::pi + 90), 360.0), 0, 0.5);

    // The ellipse's glyph has its middle on the ellipse, below its right
    // end.
    const std::vector<placed_glyph> oval = glyphs("on_oval");
    ASSERT_EQ(oval.size(), 1u);
    const double a = oval[0].angle * agg::pi / 180;
    const double ox = oval[0].x + half * std::cos(a), oy = oval[0].y + half * std::sin(a);
    EXPECT_NEAR(std::hypot((ox - 200) / 100, (oy - 200) / 50), 1.0, 0.01);
    EXPECT_GT(oy, 200 + 10);
    EXPECT_GT(ox, 200 + 50);
}

TEST_F(text_path, start_offsets_take_any_unit_and_the_path_s_own_length)
{
    const struct {
        const char* id;
        double x;
    } cases[] = {
        {"offset_in", 90},      // 90 units to the inch
        {"offset_em", 40},      // of a 20-unit font
        {"offset_scaled", 100}, // 50 of a path counted as 100 long
        {"percent_scaled", 50}, // a percentage is of the real length
    };
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs(c.id);
        ASSERT_EQ(g.size(), 1u) << c.id;
        EXPECT_NEAR(g[0].x, c.x, 1e-9) << c.id;
        EXPECT_NEAR(g[0].y, 100, 1e-9) << c.id;
    }
}

TEST_F(text_path, the_text_s_positions_place_its_path_s_characters)
{
    // The textPath's own x, y, dx, dy count for nothing; the text's x is a
    // distance along the path and its dy one across it, its y none.
    const std::vector<placed_glyph> one = glyphs("text_x");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, 30, near);
    EXPECT_NEAR(one[0].y, 100, near);
    const std::vector<placed_glyph> two = glyphs("text_lists");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].x, 30, near);
    EXPECT_NEAR(two[0].y, 100, near);
    EXPECT_NEAR(two[1].x, 60, near);
    EXPECT_NEAR(two[1].y, 104, near);
}

TEST_F(text_path, text_after_a_path_continues_from_its_end)
{
    const std::vector<placed_glyph> g = glyphs("after_path");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[1].x, 200, near);
    EXPECT_NEAR(g[1].y, 100, near);
    EXPECT_NEAR(g[1].angle, 0, near);
    // A chunk of its own after the path stands on the text's line again;
    // the path's characters start past the text before them.
    const std::vector<placed_glyph> chunk = glyphs("chunk_after_path");
    ASSERT_EQ(chunk.size(), 3u);
    EXPECT_NEAR(chunk[0].y, 40, near);
    EXPECT_NEAR(chunk[1].x, adv('z'), near);
    EXPECT_NEAR(chunk[1].y, 100, near);
    EXPECT_NEAR(chunk[2].x, 5, near);
    EXPECT_NEAR(chunk[2].y, 40, near);
    EXPECT_NEAR(chunk[2].angle, 0, near);
}

TEST_F(text_path, a_text_path_inside_a_text_path_or_a_span_is_ignored)
{
    const std::vector<placed_glyph> nested = glyphs("nested");
    ASSERT_EQ(nested.size(), 2u); // a and c
    EXPECT_NEAR(nested[0].x, 0, near);
    EXPECT_NEAR(nested[1].x, adv('a'), near);
    for (const placed_glyph& p : nested) EXPECT_NEAR(p.y, 100, near);
    const std::vector<placed_glyph> in_span = glyphs("in_span");
    ASSERT_EQ(in_span.size(), 1u);
    EXPECT_NEAR(in_span[0].x, 0, near);
    EXPECT_NEAR(in_span[0].y, 0, near);
}

TEST_F(text_path, rotation_and_baseline_shift_turn_with_the_path)
{
    // Down a vertical line: the path turns glyphs by 90 degrees; a rotation
    // adds to that, and a shift up the glyph moves it along +x.
    const std::vector<placed_glyph> rotated = glyphs("rotated");
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_NEAR(std::fabs(rotated[0].angle), 180, 1e-9);
    EXPECT_NEAR(rotated[0].x, 0, near);
    EXPECT_NEAR(rotated[0].y, 0, near);
    const std::vector<placed_glyph> shifted = glyphs("shifted");
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_NEAR(shifted[0].angle, 90, 1e-9);
    EXPECT_NEAR(shifted[0].x, 10, near);
    EXPECT_NEAR(shifted[0].y, 0, near);
}

TEST_F(text_path, an_invalid_text_path_among_valid_ones_is_skipped)
{
    // Each textPath's line continues where the text stands, so the third's
    // c starts past the advances of a and of the skipped b.
    for (const char* id : {"missing_among_valid", "not_shape_among_valid", "no_href_among_valid", "empty_among_valid"}) {
        const std::vector<placed_glyph> g = glyphs(id);
        ASSERT_EQ(g.size(), 2u) << id;
        EXPECT_NEAR(g[0].x, 0, near) << id;
        EXPECT_NEAR(g[0].y, 100, near) << id;
        EXPECT_NEAR(g[1].x, adv('a') + adv('b'), near) << id;
        EXPECT_NEAR(g[1].y, 300, near) << id;
    }
}

TEST_F(text_path, text_around_a_path_keeps_its_writing_mode)
{
    // Vertical glyphs hang 0.75 em below the pen, centred on its x by their
    // box at a 72-pixel em, and stand 1.11 em apart; reversed ones run from
    // the pen to the right by their advances at that em. A textPath's glyphs stand along its path, on a
    // line of their own that starts at distance 0, and the text after it
    // goes on from the path's end (200, 100) unless it is placed. The
    // glyphs along paths are drawn after the others.
    auto column_x = [](double pen, char c) {
        const font_file::pixel_box box = sans->pixel_bounds(static_cast<unsigned char>(c));
        return pen - (box.x1 + box.x2) / 2;
    };
    const double drop = 0.75 * 72, pitch = 1.11 * 72;
    const struct {
        const char* id;
        std::vector<std::vector<double>> glyphs; // x, y
    } cases[] = {
        {"column_around_path", {{column_x(100, 'a'), 20 + drop}, {column_x(200, 'c'), 100 + drop}, {0, 100}}},
        {"column_past_missing_path", {{column_x(100, 'a'), 20 + drop}, {column_x(100, 'c'), 20 + pitch + drop}}},
        {"column_placed_after_path", {{column_x(100, 'a'), 20 + drop}, {column_x(100, 'c'), 300 + drop}, {0, 100}}},
        {"column_between_paths", {{column_x(200, 'b'), 100 + drop}, {0, 100}, {adv('a'), 300}}},
        // A textPath's length fits its line; the text's fits the column
        // without the path's characters, the room of 300 - 2 pitches after
        // a, and not the line along the path.
        {"column_path_fitted", {{column_x(100, 'a'), 20 + drop}, {0, 100}, {100 - adv('c'), 100}}},
        {"column_fitted",
         {{column_x(100, 'a'), 20 + drop}, {column_x(100, 'c'), 20 + 300 - pitch + drop}, {0, 100}, {adv('b'), 100}}},
        {"reversed_around_path", {{10, 40}, {10 + sans->pixel_advance('b'), 40}, {200, 100}, {0, 100}}},
    };
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs(c.id);
        ASSERT_EQ(g.size(), c.glyphs.size()) << c.id;
        for (std::size_t i = 0; i < g.size(); ++i) {
            EXPECT_NEAR(g[i].x, c.glyphs[i][0], near) << c.id << " " << i;
            EXPECT_NEAR(g[i].y, c.glyphs[i][1], near) << c.id << " " << i;
            EXPECT_NEAR(g[i].angle, 0, near) << c.id << " " << i;
        }
    }
}

} // namespace
