// Text set as type is set: white space, nested and hidden spans, positions
// per character, spacing, shaping (kerning, ligatures, joined Arabic),
// bidirectional order, decorations, baseline shifts and dominant baselines.
// Expected values
// come from the font file read here with FreeType and HarfBuzz
// (text_probe.hpp font_file), from the white space and bidirectional rules
// worked by hand, and from the face's own line metrics.
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-9;

class shaping : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("shaping.svg").c_str());
        file = new font_file("DejaVu Sans");
    }
    static void TearDownTestSuite()
    {
        delete file;
        delete root;
    }
    static double adv(unsigned c) { return file->advance(c); }
    static std::vector<placed_glyph> glyphs(const char* id) { return glyphs_of(*root, id); }
    static std::vector<double> xs(const char* id)
    {
        std::vector<double> out;
        for (const placed_glyph& g : glyphs(id)) out.push_back(g.x);
        return out;
    }
    // Origins of glyphs set one after the other from x0.
    static std::vector<double> run(std::vector<double> advances, double x0 = 0)
    {
        std::vector<double> out;
        for (double a : advances) {
            out.push_back(x0);
            x0 += a;
        }
        return out;
    }
    static void expect_near(const std::vector<double>& got, const std::vector<double>& want, const char* what)
    {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], near) << what << " glyph " << i;
    }

    static document_root* root;
    static font_file* file;
};

document_root* shaping::root = nullptr;
font_file* shaping::file = nullptr;

TEST_F(shaping, white_space_collapses_across_spans_unless_preserved)
{
    const double a = adv('a'), b = adv('b'), sp = adv(' ');
    const struct {
        const char* id;
        std::vector<double> x;
    } cases[] = {
        // Leading and trailing spaces go, a run of spaces is one.
        {"ws_collapse", run({a, sp, b})},
        // A line feed is removed; the indentation after it is one space.
        {"ws_line_feed", run({a, sp, b})},
        // A tab is a space.
        {"ws_tab", run({a, sp, b})},
        // Preserved: every space stays, tab and line feed become spaces.
        {"ws_preserve", run({sp, a, sp, b, sp})},
        // The span's leading space follows a space: it collapses, and so
        // does the trailing one of the whole text.
        {"ws_across", run({a, sp, b})},
        // Spaces of a preserving span stay between letters of others.
        {"ws_preserved_span", run({a, sp, sp, b})},
    };
    for (const auto& k : cases) expect_near(xs(k.id), k.x, k.id);
}

TEST_F(shaping, spans_nest_and_hidden_spans_take_no_room)
{
    expect_near(xs("hidden"), run({adv('a'), adv('b')}), "hidden");
    // The text's list reaches into its spans; the innermost value wins and
    // the outer list goes on counting past it.
    expect_near(xs("nested_lists"), {10, 20, 100, 100 + adv('c')}, "nested_lists");
    // Shifts add up along the text: a +1, b +5, c +1 (the text's third).
    expect_near(xs("nested_dx"), {1, 1 + adv('a') + 5, 1 + adv('a') + 5 + adv('b') + 1}, "nested_dx");
}

TEST_F(shaping, spacing_widens_after_each_character_and_each_space)
{
    expect_near(xs("letter_spaced"), run({adv('a') + 5, adv('b') + 5, adv('c') + 5}), "letter_spaced");
    expect_near(xs("word_spaced"), run({adv('a'), adv(' ') + 7, adv('b')}), "word_spaced");
}

TEST_F(shaping, a_rotation_list_turns_each_glyph_and_its_last_value_holds)
{
    const std::vector<placed_glyph> g = glyphs("rotated");
    ASSERT_EQ(g.size(), 3u);
    const double want[] = {10, 20, 20};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(g[i].angle, want[i], 1e-9) << i;
}

TEST_F(shaping, ligatures_and_joined_forms_come_from_the_font)
{
    // "fi" is one glyph in the font; x follows it.
    const std::vector<font_file::shaped> fi = file->shape("fix");
    ASSERT_EQ(fi.size(), 2u);
    expect_near(xs("ligature"), run({fi[0].advance, fi[1].advance}), "ligature");

    // The four letters of salaam join: lam and alef become one glyph, and
    // the run is set right to left, its glyphs left to right in the order
    // HarfBuzz gives them.
    const std::vector<font_file::shaped> word = file->shape("سلام");
    ASSERT_EQ(word.size(), 3u);
    std::vector<double> advances;
    for (const font_file::shaped& s : word) advances.push_back(s.advance);
    expect_near(xs("arabic"), run(advances), "arabic");
}

TEST_F(shaping, hebrew_in_a_latin_line_reads_right_to_left)
{
    // Worked by the bidirectional rules: a b c are left to right (level
    // 0); the space lies between a left-to-right and a right-to-left
    // letter and takes the paragraph's level 0; alef bet gimel are level
    // 1, so they show reversed: gimel, bet, alef from left to right.
    const unsigned alef = 0x5D0, bet = 0x5D1, gimel = 0x5D2;
    const std::vector<placed_glyph> g = glyphs("mixed");
    ASSERT_EQ(g.size(), 7u);
    expect_near(xs("mixed"), run({adv('a'), adv('b'), adv('c'), adv(' '), adv(gimel), adv(bet), adv(alef)}), "mixed");
    // The letters drawn there are those letters: their outlines are as
    // wide as the font says.
    const unsigned visual[] = {gimel, bet, alef};
    for (int i = 0; i < 3; ++i) {
        FT_Load_Char(file->face(), visual[i], FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        const double width = file->pixels(double(file->face()->glyph->metrics.width));
        EXPECT_NEAR(g[4 + i].box.x2 - g[4 + i].box.x1, width, 0.05) << i;
    }
}

TEST_F(shaping, a_character_the_face_lacks_comes_from_a_face_that_has_it)
{
    // DejaVu Serif has no Hebrew; of the installed faces, fontconfig finds
    // DejaVu Sans for it (fc-match -f '%{file}' 'DejaVu Serif:charset=5e9').
    font_file serif("DejaVu Serif");
    const unsigned shin = 0x5E9;
    expect_near(xs("fallback"), run({serif.advance('a'), adv(shin), serif.advance('b')}), "fallback");
}

TEST_F(shaping, spans_embed_and_override_the_bidirectional_order)
{
    const double a = adv('a'), b = adv('b'), c = adv('c'), i = adv('i'), w = adv('w'), e = adv('e'),
                 bang = adv('!');
    const struct {
        const char* id;
        std::vector<double> x;
    } cases[] = {
        // Overridden right to left: b i w show as w i b.
        {"overridden", run({a, w, i, b, e})},
        // Embedded right to left: b is left to right inside the embedding
        // (level 2); "!" lies between b and the embedding's end, whose
        // direction is the embedding's, so it takes level 1; a and c stay
        // at 0. Reversing level 2, then levels 1 and up, shows a ! b c.
        {"embedded", run({a, bang, b, c})},
        // Without unicode-bidi a direction on a span changes nothing.
        {"not_embedded", run({a, b, bang, c})},
    };
    for (const auto& k : cases) expect_near(xs(k.id), k.x, k.id);
}

TEST_F(shaping, a_right_to_left_paragraph_starts_at_its_right_end)
{
    // "abc" stays in its order; text-anchor start is the right end.
    const double w = adv('a') + adv('b') + adv('c');
    expect_near(xs("rtl_paragraph"), run({adv('a'), adv('b'), adv('c')}, 300 - w), "rtl_paragraph");
}

TEST_F(shaping, decorations_sit_where_the_face_puts_them)
{
    const FT_Face face = file->face();
    const double width = adv('a') + adv('b');
    const struct {
        const char* id;
        double centre, thickness; // font units, upward
    } cases[] = {
        {"underlined", double(face->underline_position), double(face->underline_thickness)},
        {"struck", 0, 0},
    };
    for (const auto& k : cases) {
        double centre = k.centre, thickness = k.thickness;
        if (std::string(k.id) == "struck") {
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            ASSERT_NE(os2, nullptr);
            centre = os2->yStrikeoutPosition + os2->yStrikeoutSize / 2.0;
            thickness = os2->yStrikeoutSize;
        }
        const std::vector<placed_glyph> g = glyphs(k.id);
        ASSERT_EQ(g.size(), 3u) << k.id; // the line and two letters
        // Underlines go below the letters, lines through above them.
        const placed_glyph& line = std::string(k.id) == "underlined" ? g.front() : g.back();
        EXPECT_NEAR(line.box.x1, 10, 1e-6) << k.id;
        EXPECT_NEAR(line.box.x2, 10 + width, 1e-6) << k.id;
        EXPECT_NEAR(line.box.y1, 50 - file->pixels(centre + thickness / 2), 1e-6) << k.id;
        EXPECT_NEAR(line.box.y2, 50 - file->pixels(centre - thickness / 2), 1e-6) << k.id;
    }
    // In the decorating element's paint.
    EXPECT_EQ(glyphs("underlined").front().record.colour(slot::fill_colour), 0xFFFF0000u);
}

TEST_F(shaping, baseline_shifts_move_the_span_up_or_down)
{
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(file->face(), FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    const std::vector<placed_glyph> g = glyphs("shifted");
    ASSERT_EQ(g.size(), 5u);
    const double want[] = {0, -file->pixels(os2->ySuperscriptYOffset), -10, -36,
                           file->pixels(os2->ySubscriptYOffset)};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(g[i].y, want[i], near) << i;
}

// The y places the chosen baseline: the glyphs stand that baseline's height
// lower. Middle is half the face's x-height above the alphabetic
// baseline, central halfway between the ideographic em box's edges as
// HarfBuzz has them. The baseline is inherited; words naming no baseline this
// system sets leave the inherited one, and a shift adds to it.
TEST_F(shaping, a_dominant_baseline_places_the_text_by_that_baseline)
{
    // The x-height the face's OS/2 table gives, else the height of its "x".
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(file->face(), FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    ASSERT_EQ(FT_Load_Char(file->face(), 'x', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    const double x_height = os2->version >= 2 && os2->sxHeight > 0 ? double(os2->sxHeight)
                                                                   : double(file->face()->glyph->metrics.horiBearingY);
    const double middle = file->pixels(x_height) / 2;
    hb_position_t top = 0, bottom = 0, alphabetic = 0;
    for (auto [tag, at] : {std::pair{HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT, &top},
                           std::pair{HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT, &bottom},
                           std::pair{HB_OT_LAYOUT_BASELINE_TAG_ROMAN, &alphabetic}})
        hb_ot_layout_get_baseline_with_fallback(file->font(), tag, HB_DIRECTION_LTR, HB_OT_TAG_DEFAULT_SCRIPT,
                                                HB_OT_TAG_DEFAULT_LANGUAGE, at);
    const double central = file->pixels((top + bottom) / 2.0 - alphabetic);
    ASSERT_GT(central, 1.0);
    ASSERT_GT(middle, 1.0);

    const std::vector<placed_glyph> c = glyphs("central");
    ASSERT_EQ(c.size(), 3u);
    const double want_central[] = {central, central, 0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i].y, want_central[i], near) << i;

    const std::vector<placed_glyph> m = glyphs("middle");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(m[0].y, middle, near);
    EXPECT_NEAR(m[1].y, middle - 10, near);
}

} // namespace
