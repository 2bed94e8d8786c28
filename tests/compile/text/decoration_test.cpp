// Decorations drawn by the element that declares them: in its paint, at the
// underline and strikeout positions and thicknesses of its own face and
// size, on its own baseline, in one line across the spans inside it, and
// along the path of text on a path. Expected lines come from the faces'
// post and OS/2 tables read here with FreeType, and from the path geometry
// worked by hand.
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include FT_TRUETYPE_TABLES_H

#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-6;

// Where a face puts its lines, in pixels of the 72-pixel em, y downward
// from the baseline, as the tables give them.
struct face_lines_read {
    double underline_top, underline_bottom;
    double through_top, through_bottom;
    double over_top, over_bottom;

    explicit face_lines_read(font_file& f)
    {
        const FT_Face face = f.face();
        const double under = double(face->underline_position), thick = double(face->underline_thickness);
        underline_top = -f.pixels(under + thick / 2);
        underline_bottom = -f.pixels(under - thick / 2);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        through_top = -f.pixels(os2->yStrikeoutPosition + os2->yStrikeoutSize);
        through_bottom = -f.pixels(os2->yStrikeoutPosition);
        // An overline's top touches the ascender.
        over_top = -f.pixels(face->ascender);
        over_bottom = over_top + f.pixels(thick);
    }
};

class decorations : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("decorations.svg").c_str());
        serif = new font_file("DejaVu Serif");
        sans = new font_file("DejaVu Sans");
    }
    static void TearDownTestSuite()
    {
        delete sans;
        delete serif;
        delete root;
    }
    static void expect_box(const placed_glyph& g, double x1, double y1, double x2, double y2, const char* what)
    {
        EXPECT_NEAR(g.box.x1, x1, near) << what;
        EXPECT_NEAR(g.box.y1, y1, near) << what;
        EXPECT_NEAR(g.box.x2, x2, near) << what;
        EXPECT_NEAR(g.box.y2, y2, near) << what;
    }

    static document_root* root;
    static font_file* serif;
    static font_file* sans;
};

document_root* decorations::root = nullptr;
font_file* decorations::serif = nullptr;
font_file* decorations::sans = nullptr;

TEST_F(decorations, one_line_runs_across_the_spans_at_the_declaring_elements_place)
{
    const face_lines_read lines(*serif);
    {
        // The underline first, then a, the larger sans b, c: the line is
        // the serif text's, over all three advances.
        const std::vector<placed_glyph> g = glyphs_of(*root, "across_spans");
        ASSERT_EQ(g.size(), 4u);
        const double width = serif->advance('a') + 2 * sans->advance('b') + serif->advance('c');
        expect_box(g[0], 10, 50 + lines.underline_top, 10 + width, 50 + lines.underline_bottom, "underline");
        EXPECT_EQ(g[0].record.colour(slot::fill_colour), 0xFFFF0000u);
    }
    {
        // A raised span inside leaves the line on the text's baseline; it
        // is drawn over the glyphs.
        const std::vector<placed_glyph> g = glyphs_of(*root, "shifted_inside");
        ASSERT_EQ(g.size(), 3u);
        const double width = serif->advance('a') + serif->advance('b');
        expect_box(g[2], 10, 50 + lines.through_top, 10 + width, 50 + lines.through_bottom, "line through");
        EXPECT_EQ(g[2].record.colour(slot::fill_colour), 0xFFFF0000u);
    }
}

TEST_F(decorations, a_span_declaring_its_own_line_sets_it_in_its_size_paint_and_baseline)
{
    const face_lines_read lines(*serif);
    const std::vector<placed_glyph> g = glyphs_of(*root, "own_and_outer");
    ASSERT_EQ(g.size(), 4u); // the underline, the overline, a, b
    const double a = serif->advance('a'), b = serif->advance('b') / 2;
    expect_box(g[0], 10, 50 + lines.underline_top, 10 + a + b, 50 + lines.underline_bottom, "underline");
    EXPECT_EQ(g[0].record.colour(slot::fill_colour), 0xFFFF0000u);
    // The span is half the size, raised by 10.
    expect_box(g[1], 10 + a, 40 + lines.over_top / 2, 10 + a + b, 40 + lines.over_bottom / 2, "overline");
    EXPECT_EQ(g[1].record.colour(slot::fill_colour), 0xFF00FF00u);
}

TEST_F(decorations, lines_of_text_on_a_path_run_along_it)
{
    const face_lines_read lines(*serif);
    {
        const std::vector<placed_glyph> g = glyphs_of(*root, "on_level_path");
        ASSERT_EQ(g.size(), 3u);
        const double width = serif->advance('a') + serif->advance('b');
        expect_box(g[0], 10, 50 + lines.underline_top, 10 + width, 50 + lines.underline_bottom, "level");
    }
    {
        // Text after the path goes on from its end, and its line with it.
        const std::vector<placed_glyph> g = glyphs_of(*root, "after_path");
        ASSERT_EQ(g.size(), 6u);
        const double ab = serif->width("ab"), cd = serif->width("cd");
        expect_box(g[0], 10, 50 + lines.underline_top, 10 + ab, 50 + lines.underline_bottom, "on the path");
        expect_box(g[1], 390, 50 + lines.underline_top, 390 + cd, 50 + lines.underline_bottom, "after the path");
    }
    // Along "M 0 50 L 100 50 L 100 300" the band's edges, near = the
    // underline's top and far = its bottom below the path, turn the corner
    // as mitres do: they meet at (100 - near, 50 + near) and (100 - far,
    // 50 + far), and the far edge ends where the text does, at 50 + width
    // - 100 down the second segment.
    const std::vector<placed_glyph> g = glyphs_of(*root, "round_corner");
    ASSERT_EQ(g.size(), 5u);
    const double width = serif->width("abcd");
    ASSERT_GT(width, 100.0);
    const double top = lines.underline_top;
    expect_box(g[0], 0, 50 + top, 100 - top, 50 + width - 100, "corner");
    // Its glyphs stand on the path, turned down the second segment past
    // the corner.
    EXPECT_NEAR(g[4].angle, 90.0, 1e-9);
}

} // namespace
