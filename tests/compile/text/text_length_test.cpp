// textLength and lengthAdjust: an element's characters fitted to a length,
// by the room between its typographic characters or by stretching the
// glyphs with their advances. Advances come from the font file, read here;
// the positions are worked from them by hand.
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-9;

class text_length_fit : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("text_length.svg").c_str());
        file = new font_file("DejaVu Sans");
    }
    static void TearDownTestSuite()
    {
        delete file;
        delete root;
    }
    static double adv(unsigned c) { return file->advance(c); }
    static std::vector<double> xs(const char* id)
    {
        std::vector<double> out;
        for (const placed_glyph& g : glyphs_of(*root, id)) out.push_back(g.x);
        return out;
    }
    // The three glyphs of "abc" in the element `id`; missing ones stand at
    // the origin, so a wrong count fails the comparisons too.
    static std::vector<placed_glyph> abc_glyphs(const char* id)
    {
        std::vector<placed_glyph> g = glyphs_of(*root, id);
        EXPECT_EQ(g.size(), 3u) << id;
        g.resize(3);
        return g;
    }
    // Origins of "abc" from x0 with `room` after each of the first two.
    static std::vector<double> spaced_abc(double room, double x0 = 0)
    {
        return {x0, x0 + adv('a') + room, x0 + adv('a') + adv('b') + 2 * room};
    }

    static document_root* root;
    static font_file* file;
};

document_root* text_length_fit::root = nullptr;
font_file* text_length_fit::file = nullptr;

TEST_F(text_length_fit, spacing_shares_the_difference_between_the_characters)
{
    const double abc = file->width("abc");
    ASSERT_LT(abc, 300);
    const struct {
        const char* id;
        std::vector<double> x;
    } cases[] = {
        {"spacing", spaced_abc((300 - abc) / 2)},
        // Shorter than the glyphs: they close up, overlapping.
        {"shrunk", spaced_abc((60 - abc) / 2)},
        // Of the viewport's width, 400.
        {"percent", spaced_abc((300 - abc) / 2)},
        // 90 user units to the inch.
        {"inches", spaced_abc((180 - abc) / 2)},
        // Zero, negative and unreadable lengths are none; an unknown
        // adjustment keeps the spacing.
        {"zero", spaced_abc(0)},
        {"negative", spaced_abc(0)},
        {"unread", spaced_abc(0)},
        {"odd_adjust", spaced_abc((300 - abc) / 2)},
        // One character has no room between characters to share.
        {"one", {0}},
        // The span takes 100 and what follows it moves on.
        {"span_fit", {0, adv('a'), adv('a') + 100 - adv('c'), adv('a') + 100}},
        // The fitted span counts as one character of the text around it.
        {"nested", {0, 300 - 100, 300 - adv('c')}},
        // The anchor places the fitted length.
        {"ended", spaced_abc((300 - abc) / 2, 100)},
    };
    for (const auto& c : cases) {
        const std::vector<double> got = xs(c.id);
        ASSERT_EQ(got.size(), c.x.size()) << c.id;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.x[i], near) << c.id << " glyph " << i;
    }
}

TEST_F(text_length_fit, spacing_and_glyphs_stretches_along_the_advance)
{
    const double abc = file->width("abc");
    const double k = 300 / abc;
    const std::vector<placed_glyph> g = glyphs_of(*root, "glyphs");
    ASSERT_EQ(g.size(), 3u);
    const double want[] = {0, adv('a') * k, (adv('a') + adv('b')) * k};
    const std::vector<placed_glyph> plain = glyphs_of(*root, "zero");
    ASSERT_EQ(plain.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g[i].x, want[i], near) << i;
        EXPECT_NEAR(g[i].y, 0, near) << i;
        // Wider by the factor, as high as before.
        EXPECT_NEAR(g[i].box.x2 - g[i].box.x1, (plain[i].box.x2 - plain[i].box.x1) * k, 1e-9) << i;
        EXPECT_NEAR(g[i].box.y2 - g[i].box.y1, plain[i].box.y2 - plain[i].box.y1, 1e-9) << i;
    }
}

// Over several chunks the element runs from its first glyph's start to its
// last glyph's end, as the line stands before the anchors apply; a chunk at
// an x of its own moves with what comes before it in the element, one that
// carries on with the chunk before it.
TEST_F(text_length_fit, chunks_of_an_element_are_fitted_together)
{
    const double a = adv('a'), b = adv('b'), c = adv('c');
    const double room = (300 - 100 - c) / 2;
    const double k = 300 / (100 + c);
    const double carried = (300 - a - b - c) / 2;
    const struct {
        const char* id;
        std::vector<double> x;
    } cases[] = {
        {"listed", {0, 50 + room, 100 + 2 * room}},
        // Each chunk is then centred on its start.
        {"listed_middle", {-a / 2, 50 + room - b / 2, 100 + 2 * room - c / 2}},
        {"listed_glyphs", {0, 50 * k, 100 * k}},
        {"carried", {0, a + carried, a + carried + b + carried}},
    };
    for (const auto& t : cases) {
        const std::vector<double> got = xs(t.id);
        ASSERT_EQ(got.size(), t.x.size()) << t.id;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], t.x[i], near) << t.id << " glyph " << i;
    }
    const std::vector<placed_glyph> stretched = glyphs_of(*root, "listed_glyphs");
    const std::vector<placed_glyph> plain = glyphs_of(*root, "zero");
    ASSERT_EQ(stretched.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(stretched[i].box.x2 - stretched[i].box.x1, (plain[i].box.x2 - plain[i].box.x1) * k, 1e-9) << i;
}

// Right to left the room goes between the glyphs as they stand on the line,
// and the text still starts at its x, now its right end.
TEST_F(text_length_fit, a_right_to_left_line_keeps_its_start)
{
    const double alef = adv(0x5D0), bet = adv(0x5D1), gimel = adv(0x5D2);
    const double room = (200 - alef - bet - gimel) / 2;
    // Laid from the left: gimel, bet, alef.
    const std::vector<double> want = {100, 100 + gimel + room, 100 + gimel + bet + 2 * room};
    const std::vector<double> got = xs("hebrew");
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], near) << i;
    EXPECT_NEAR(got[2] + alef, 300, near);
}

// Down a column glyphs stand 1.11 em apart, each centred on the column by
// its box and the first 0.75 em below the pen; the length fits the column.
TEST_F(text_length_fit, a_vertical_text_is_fitted_along_its_column)
{
    const double pitch = 72 * 1.11;
    const std::vector<placed_glyph> spaced = abc_glyphs("column");
    const std::vector<placed_glyph> stretched = abc_glyphs("column_glyphs");
    const std::vector<placed_glyph> plain = abc_glyphs("column_plain");
    const double room = (300 - 3 * pitch) / 2;
    const double k = 300 / (3 * pitch);
    for (int i = 0; i < 3; ++i) {
        // Centred on x = 100 by the glyph's box in the font file.
        const font_file::pixel_box box = file->pixel_bounds(static_cast<unsigned char>('a' + i));
        EXPECT_NEAR(spaced[i].x, 100 - (box.x1 + box.x2) / 2, near) << i;
        EXPECT_NEAR(plain[i].x, 100 - (box.x1 + box.x2) / 2, near) << i;
        EXPECT_NEAR(spaced[i].y - spaced[0].y, i * (pitch + room), 1e-9) << i;
        EXPECT_NEAR(stretched[i].y - stretched[0].y, i * pitch * k, 1e-9) << i;
        // Taller by the factor, as wide as before.
        EXPECT_NEAR(stretched[i].box.y2 - stretched[i].box.y1, (plain[i].box.y2 - plain[i].box.y1) * k, 1e-9) << i;
        EXPECT_NEAR(stretched[i].box.x2 - stretched[i].box.x1, plain[i].box.x2 - plain[i].box.x1, 1e-9) << i;
    }
    // The first glyph hangs 0.75 em below the pen at y = 0, fitted or not.
    EXPECT_NEAR(spaced[0].y, 0.75 * 72, near);
    EXPECT_NEAR(plain[0].y, 0.75 * 72, near);
    // A percentage down a column is of the viewport's height, 600.
    const std::vector<placed_glyph> percent = glyphs_of(*root, "column_percent");
    ASSERT_EQ(percent.size(), 3u);
    EXPECT_NEAR(percent[2].y - percent[0].y, 2 * (pitch + (450 - 3 * pitch) / 2), 1e-9);
}

// A right-to-left line, glyph by glyph, places "abc" as c, b, a from x = 10
// at the font file's advances at a 72-pixel em; fitted, its start (the
// right end, where "a" ends) stays at 10 + the advances, and the line
// reaches left from it.
TEST_F(text_length_fit, a_right_to_left_line_is_fitted_from_its_right_end)
{
    const double a = file->pixel_advance('a'), b = file->pixel_advance('b'), c = file->pixel_advance('c');
    const double right = 10 + a + b + c;
    const std::vector<placed_glyph> spaced = abc_glyphs("line_rl");
    const std::vector<placed_glyph> stretched = abc_glyphs("line_rl_glyphs");
    const std::vector<placed_glyph> plain = abc_glyphs("line_rl_plain");
    const double room = (300 - (a + b + c)) / 2;
    const double want_spaced[] = {right - 300, right - 300 + c + room, right - a};
    const double k = 300 / (a + b + c);
    const double want_stretched[] = {right - 300, right - 300 + c * k, right - a * k};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(spaced[i].x, want_spaced[i], near) << i;
        EXPECT_NEAR(spaced[i].y, plain[i].y, near) << i;
        EXPECT_NEAR(stretched[i].x, want_stretched[i], near) << i;
        // Wider by the factor, as tall as before; spacing leaves glyphs as they are.
        EXPECT_NEAR(stretched[i].box.x2 - stretched[i].box.x1, (plain[i].box.x2 - plain[i].box.x1) * k, 1e-9) << i;
        EXPECT_NEAR(stretched[i].box.y2 - stretched[i].box.y1, plain[i].box.y2 - plain[i].box.y1, 1e-9) << i;
        EXPECT_NEAR(spaced[i].box.x2 - spaced[i].box.x1, plain[i].box.x2 - plain[i].box.x1, 1e-9) << i;
    }
    // "VA" is placed A, V: the face's pair pulls them together, and the
    // pair is part of the length fitted (stretched with the glyphs).
    const double v = file->pixel_advance('V'), pair = file->pixel_kerning('A', 'V');
    ASSERT_LT(pair, 0.0);
    const double natural = file->pixel_advance('A') + pair + v;
    const std::vector<placed_glyph> kerned = glyphs_of(*root, "line_rl_kerned");
    const std::vector<placed_glyph> kerned_glyphs = glyphs_of(*root, "line_rl_kerned_glyphs");
    ASSERT_EQ(kerned.size(), 2u);
    ASSERT_EQ(kerned_glyphs.size(), 2u);
    EXPECT_NEAR(kerned[0].x, 10 + natural - 300, near);
    EXPECT_NEAR(kerned_glyphs[0].x, 10 + natural - 300, near);
    // V's outline starts where its box, rounded outward to whole em
    // pixels, says, from its pen: the right end less its advance.
    const double k_kerned = 300 / natural;
    const double v_left = file->pixel_bounds('V').x1;
    const double spaced_in = kerned[1].box.x1 - (10 + natural - v);
    const double stretched_in = (kerned_glyphs[1].box.x1 - (10 + natural - v * k_kerned)) / k_kerned;
    EXPECT_GE(spaced_in, v_left);
    EXPECT_LT(spaced_in, v_left + 1);
    EXPECT_GE(stretched_in, v_left);
    EXPECT_LT(stretched_in, v_left + 1);
}

TEST_F(text_length_fit, along_a_path_the_distances_are_fitted)
{
    const double room = (200 - file->width("abc")) / 2;
    const std::vector<placed_glyph> g = glyphs_of(*root, "on_path");
    ASSERT_EQ(g.size(), 3u);
    const std::vector<double> want = spaced_abc(room);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g[i].x, want[i], 1e-6) << i;
        EXPECT_NEAR(g[i].y, 100, 1e-6) << i;
    }
}

} // namespace
