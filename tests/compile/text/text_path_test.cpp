// Glyphs along paths: start offsets, anchors at the path's start, the end of
// an open path, closed contours, gaps between subpaths, and a curve. On the
// straight paths a glyph's origin is the point at its start distance.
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

TEST_F(text_path, a_negative_offset_starts_before_the_path)
{
    // The first glyph would start at -10: hidden; the rest follow on.
    const std::vector<double> s = starts("abc", -10);
    const std::vector<placed_glyph> g = glyphs("negative");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[0].x, s[1], near);
    EXPECT_NEAR(g[1].x, s[2], near);
}

TEST_F(text_path, glyphs_that_would_pass_the_end_are_dropped)
{
    const char* text = "abcdefghij";
    const std::vector<double> s = starts(text, 0);
    std::size_t fitting = 0;
    while (fitting < s.size() && s[fitting] + adv(text[fitting]) <= 200) ++fitting;
    ASSERT_LT(fitting, s.size());
    const std::vector<placed_glyph> g = glyphs("too_long");
    ASSERT_EQ(g.size(), fitting);
    for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i].x, s[i], near) << i;
}

TEST_F(text_path, a_closed_path_runs_back_to_its_first_vertex_and_stops)
{
    const char* text = "abcdefghijklmnopq";
    const double total = 200 + 100 * std::sqrt(2.0);
    const std::vector<double> s = starts(text, 0, 0.5);
    std::size_t fitting = 0;
    while (fitting < s.size() && s[fitting] + adv(text[fitting], 0.5) <= total) ++fitting;
    ASSERT_LT(fitting, s.size());
    const std::vector<placed_glyph> g = glyphs("closed");
    ASSERT_EQ(g.size(), fitting);
    // The last glyph stands on the closing segment, running up and left.
    EXPECT_NEAR(g.back().angle, -135.0, 1e-6);
    const double along = s[fitting - 1] - 200;
    EXPECT_NEAR(g.back().x, 100 - along / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(g.back().y, 100 - along / std::sqrt(2.0), 1e-6);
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

} // namespace
