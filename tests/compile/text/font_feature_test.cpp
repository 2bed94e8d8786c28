// Glyph variants a text asks its faces for: small capitals (the face's own
// "smcp" glyphs where it has them, else capitals made smaller by the face's
// x-height over its cap height), and the features font-feature-settings
// names, handed to shaping. Expected glyphs and advances come from the font
// files shaped here by HarfBuzz with those features, and the heights from
// their OS/2 tables read with FreeType.
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include FT_TRUETYPE_TABLES_H

#include <string>
#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-9;

hb_feature_t feature(char a, char b, char c, char d, unsigned value)
{
    return hb_feature_t{HB_TAG(a, b, c, d), value, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

class font_features : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("font_features.svg").c_str());
    }
    static void TearDownTestSuite() { delete root; }

    // Origins of the glyphs from 0 along the advances.
    static std::vector<double> origins(const std::vector<font_file::shaped>& shaped)
    {
        std::vector<double> out;
        double x = 0;
        for (const font_file::shaped& s : shaped) {
            out.push_back(x);
            x += s.advance;
        }
        return out;
    }
    static void expect_origins(const char* id, const std::vector<double>& want)
    {
        const std::vector<placed_glyph> g = glyphs_of(*root, id);
        ASSERT_EQ(g.size(), want.size()) << id;
        for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i].x, want[i], near) << id << " glyph " << i;
    }
    // The outline heights of the glyphs as the font has them, in pixels of
    // the 72-pixel em.
    static std::vector<double> heights(font_file& file, const std::vector<font_file::shaped>& shaped)
    {
        std::vector<double> out;
        for (const font_file::shaped& s : shaped) {
            FT_Load_Glyph(file.face(), s.glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
            out.push_back(file.pixels(double(file.face()->glyph->metrics.height)));
        }
        return out;
    }

    static document_root* root;
};

document_root* font_features::root = nullptr;

TEST_F(font_features, small_capitals_are_the_faces_own_where_it_has_them)
{
    font_file garamond("EB Garamond");
    const std::vector<font_file::shaped> small = garamond.shape_with("Abc", {feature('s', 'm', 'c', 'p', 1)});
    const std::vector<font_file::shaped> plain = garamond.shape_with("Abc", {});
    ASSERT_EQ(small.size(), 3u);
    ASSERT_NE(small[1].glyph, plain[1].glyph) << "the face's small capitals are other glyphs";
    const std::vector<double> small_heights = heights(garamond, small);
    const std::vector<double> plain_heights = heights(garamond, plain);
    ASSERT_GT(plain_heights[1] - small_heights[1], 5.0) << "a small capital b is lower than the letter";

    const struct {
        const char* id;
        bool small;
    } cases[] = {
        {"small_caps", true},
        {"small_caps_shorthand", true},
        {"small_caps_in_style", true},
        {"small_caps_by_feature", true},
        // The settings the text writes win over its variant.
        {"small_caps_set_off", false},
        // The shorthand sets the variant back to normal.
        {"shorthand_resets", false},
        // A word that names no variant leaves the inherited one.
        {"unknown_variant", true},
        {"plain", false},
    };
    for (const auto& c : cases) {
        const std::vector<font_file::shaped>& want = c.small ? small : plain;
        expect_origins(c.id, origins(want));
        const std::vector<placed_glyph> g = glyphs_of(*root, c.id);
        const std::vector<double> want_heights = heights(garamond, want);
        for (std::size_t i = 0; i < g.size() && i < want.size(); ++i) {
            EXPECT_NEAR(g[i].box.y2 - g[i].box.y1, want_heights[i], 0.5) << c.id << " glyph " << i;
            EXPECT_NEAR(g[i].scale, 1.0, near) << c.id << " glyph " << i;
        }
    }
}

// A face without small capitals of its own sets each lower-case letter as
// its capital, scaled by the x-height over the cap height of its OS/2 table,
// or by 0.7 when the table gives neither (DejaVu Sans' is of a version that
// has no heights; DejaVu Math TeX Gyre's has them, and no small capitals). Capitals, digits and what is no letter stay as they are.
TEST_F(font_features, small_capitals_are_made_from_capitals_where_the_face_has_none)
{
    font_file math("DejaVu Math TeX Gyre");
    ASSERT_EQ(math.shape_with("b", {feature('s', 'm', 'c', 'p', 1)})[0].glyph, math.shape_with("b", {})[0].glyph)
        << "the face has no small capitals";
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(math.face(), FT_SFNT_OS2));
    ASSERT_NE(os2, nullptr);
    ASSERT_GE(os2->version, 2);
    ASSERT_GT(os2->sxHeight, 0);
    ASSERT_GT(os2->sCapHeight, 0);
    const double ratio = double(os2->sxHeight) / double(os2->sCapHeight);
    {
        const std::vector<placed_glyph> g = glyphs_of(*root, "synthetic_by_heights");
        ASSERT_EQ(g.size(), 3u);
        const double a = math.advance('A'), b = math.advance('B');
        const double want_x[] = {0, a, a + b * ratio};
        const double want_scale[] = {1, ratio, ratio};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(g[i].x, want_x[i], near) << i;
            EXPECT_NEAR(g[i].scale, want_scale[i], near) << i;
        }
    }

    font_file sans("DejaVu Sans");
    const auto* sans_os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(sans.face(), FT_SFNT_OS2));
    ASSERT_NE(sans_os2, nullptr);
    ASSERT_LT(sans_os2->version, 2) << "DejaVu Sans' table gives no heights";
    const std::vector<placed_glyph> g = glyphs_of(*root, "synthetic");
    ASSERT_EQ(g.size(), 4u);
    // a -> A at 0.7, B, 1, e acute -> E acute at 0.7.
    const double a = sans.advance('A') * 0.7, b = sans.advance('B'), one = sans.advance('1');
    const double want_x[] = {0, a, a + b, a + b + one};
    const double want_scale[] = {0.7, 1, 1, 0.7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g[i].x, want_x[i], near) << i;
        EXPECT_NEAR(g[i].scale, want_scale[i], near) << i;
    }
    // The capital's outline: E acute as tall as the face has it, times 0.7.
    FT_Load_Char(sans.face(), 0xC9, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    EXPECT_NEAR(g[3].box.y2 - g[3].box.y1, sans.pixels(double(sans.face()->glyph->metrics.height)) * 0.7, 0.5);
}

// Glyph by glyph (rl and tb), without shaping, small capitals are always
// made from capitals: DejaVu Sans' at 0.7. The advances and boxes are the
// font file's at a 72-pixel em, unhinted, as those lines take them.
TEST_F(font_features, small_capitals_glyph_by_glyph_are_made_from_capitals)
{
    font_file sans("DejaVu Sans");
    auto adv = [&](char c) { return sans.pixel_advance(static_cast<unsigned char>(c)); };
    {
        // "Bac" right to left: C and A at 0.7, then B, from x = 10.
        const std::vector<placed_glyph> g = glyphs_of(*root, "line_rl_small_caps");
        ASSERT_EQ(g.size(), 3u);
        const double want_x[] = {10, 10 + 0.7 * adv('C'), 10 + 0.7 * (adv('C') + adv('A'))};
        const double want_scale[] = {0.7, 0.7, 1};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(g[i].x, want_x[i], near) << i;
            EXPECT_NEAR(g[i].y, 0, near) << i;
            EXPECT_NEAR(g[i].scale, want_scale[i], near) << i;
        }
        // The capital's outline, as tall as the face has it, times 0.7.
        FT_Load_Char(sans.face(), 'C', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        EXPECT_NEAR(g[0].box.y2 - g[0].box.y1, sans.pixels(double(sans.face()->glyph->metrics.height)) * 0.7, 0.5);
    }
    {
        // Down the column A at 0.7 centred on x = 100, then B, the pitch
        // and the baseline as for full capitals.
        const std::vector<placed_glyph> g = glyphs_of(*root, "column_small_caps");
        ASSERT_EQ(g.size(), 2u);
        const font_file::pixel_box a = sans.pixel_bounds('A'), b = sans.pixel_bounds('B');
        EXPECT_NEAR(g[0].x, 100 - 0.7 * (a.x1 + a.x2) / 2, near);
        EXPECT_NEAR(g[1].x, 100 - (b.x1 + b.x2) / 2, near);
        EXPECT_NEAR(g[0].y, 54, near);
        EXPECT_NEAR(g[1].y, 54 + 79.92, 1e-9);
        EXPECT_NEAR(g[0].scale, 0.7, near);
        EXPECT_NEAR(g[1].scale, 1, near);
    }
    {
        // Fitted to 300, the small capitals' own advances are stretched:
        // "ab" right to left is B then A, keeping its right end.
        const std::vector<placed_glyph> g = glyphs_of(*root, "line_rl_small_caps_fitted");
        ASSERT_EQ(g.size(), 2u);
        const double natural = 0.7 * (adv('A') + adv('B'));
        const double right = 10 + natural;
        EXPECT_NEAR(g[0].x, right - 300, near);
        EXPECT_NEAR(g[1].x, right - 300 + 0.7 * adv('B') * 300 / natural, near);
    }
}

// The other capitals font-variant and font-variant-caps name: each asks
// for its features, falling back where the face lacks them. EB Garamond has
// small capitals of its letters and of its capitals ("smcp", "c2sc") but no
// petite capitals, unicase or titling forms, so petite capitals are its
// small ones, unicase its capitals' small capitals, and titling capitals
// its plain letters.
TEST_F(font_features, other_capitals_take_the_faces_features_or_those_that_stand_for_them)
{
    font_file garamond("EB Garamond");
    const hb_feature_t smcp = feature('s', 'm', 'c', 'p', 1), c2sc = feature('c', '2', 's', 'c', 1);
    const std::vector<font_file::shaped> plain = garamond.shape_with("Abc", {});
    const std::vector<font_file::shaped> all_small = garamond.shape_with("Abc", {smcp, c2sc});
    const std::vector<font_file::shaped> small = garamond.shape_with("Abc", {smcp});
    const std::vector<font_file::shaped> capitals_small = garamond.shape_with("Abc", {c2sc});
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_NE(all_small[0].glyph, plain[0].glyph) << "the face has small capitals of its capitals";
    for (const hb_feature_t& absent : {feature('p', 'c', 'a', 'p', 1), feature('c', '2', 'p', 'c', 1),
                                       feature('u', 'n', 'i', 'c', 1), feature('t', 'i', 't', 'l', 1)}) {
        const std::vector<font_file::shaped> with = garamond.shape_with("Abc", {absent});
        for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(with[i].glyph, plain[i].glyph) << "the face lacks it";
    }
    const struct {
        const char* id;
        const std::vector<font_file::shaped>& want;
    } cases[] = {
        {"all_small_caps", all_small},
        {"all_small_caps_longhand", all_small},
        {"petite_caps", small},
        {"all_petite_caps", all_small},
        {"unicase", capitals_small},
        {"titling_caps", plain},
    };
    for (const auto& c : cases) {
        expect_origins(c.id, origins(c.want));
        const std::vector<placed_glyph> g = glyphs_of(*root, c.id);
        const std::vector<double> want_heights = heights(garamond, c.want);
        for (std::size_t i = 0; i < g.size() && i < c.want.size(); ++i)
            EXPECT_NEAR(g[i].box.y2 - g[i].box.y1, want_heights[i], 0.5) << c.id << " glyph " << i;
    }
}

// Where DejaVu Sans has none of those forms, they are made as small
// capitals are, at 0.7: all-small-caps makes capitals smaller too, petite
// capitals are small capitals, unicase makes only the capitals smaller, and
// titling capitals make nothing. Runs of letters at one size are shaped
// together; the face kerns none of these pairs.
TEST_F(font_features, other_capitals_are_made_where_the_face_has_none)
{
    font_file sans("DejaVu Sans");
    for (const char* pair : {"AB", "aB", "1\xC3\x89", "1\xC3\xA9", "B1"}) ASSERT_EQ(sans.kerning(pair), 0.0) << pair;
    const double a = sans.advance('a'), A = sans.advance('A'), B = sans.advance('B'), one = sans.advance('1');
    const struct {
        const char* id;
        std::vector<double> x, scale;
    } cases[] = {
        // a -> A, B, 1, e acute -> E acute.
        {"synthetic_all", {0, 0.7 * A, 0.7 * (A + B), 0.7 * (A + B) + one}, {0.7, 0.7, 1, 0.7}},
        {"synthetic_petite", {0, 0.7 * A, 0.7 * A + B, 0.7 * A + B + one}, {0.7, 1, 1, 0.7}},
        {"synthetic_unicase", {0, a, a + 0.7 * B, a + 0.7 * B + one}, {1, 0.7, 1, 1}},
        {"synthetic_titling", {0, a, a + B, a + B + one}, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const std::vector<placed_glyph> g = glyphs_of(*root, c.id);
        ASSERT_EQ(g.size(), 4u) << c.id;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(g[i].x, c.x[i], near) << c.id << " glyph " << i;
            EXPECT_NEAR(g[i].scale, c.scale[i], near) << c.id << " glyph " << i;
        }
    }
    // Glyph by glyph, "Ba" right to left sets a first, from x = 10, at the
    // font file's advances at a 72-pixel em.
    auto adv = [&](char c) { return sans.pixel_advance(static_cast<unsigned char>(c)); };
    ASSERT_EQ(sans.pixel_kerning('A', 'B'), 0.0);
    ASSERT_EQ(sans.pixel_kerning('a', 'B'), 0.0);
    {
        const std::vector<placed_glyph> g = glyphs_of(*root, "line_rl_all_small_caps");
        ASSERT_EQ(g.size(), 2u);
        EXPECT_NEAR(g[0].x, 10, near);
        EXPECT_NEAR(g[1].x, 10 + 0.7 * adv('A'), near);
        EXPECT_NEAR(g[0].scale, 0.7, near);
        EXPECT_NEAR(g[1].scale, 0.7, near);
    }
    {
        const std::vector<placed_glyph> g = glyphs_of(*root, "line_rl_unicase");
        ASSERT_EQ(g.size(), 2u);
        EXPECT_NEAR(g[0].x, 10, near);
        EXPECT_NEAR(g[1].x, 10 + adv('a'), near);
        EXPECT_NEAR(g[0].scale, 1, near);
        EXPECT_NEAR(g[1].scale, 0.7, near);
    }
}

TEST_F(font_features, feature_settings_reach_the_shaping_and_win_over_the_other_properties)
{
    font_file sans("DejaVu Sans");
    const std::vector<font_file::shaped> joined = sans.shape_with("fix", {});
    const std::vector<font_file::shaped> apart = sans.shape_with("fix", {feature('l', 'i', 'g', 'a', 0)});
    ASSERT_EQ(joined.size(), 2u) << "the face joins f and i";
    ASSERT_EQ(apart.size(), 3u);
    const std::vector<font_file::shaped> kerned = sans.shape_with("AV", {});
    const std::vector<font_file::shaped> unkerned = sans.shape_with("AV", {feature('k', 'e', 'r', 'n', 0)});
    ASSERT_NE(kerned[0].advance, unkerned[0].advance) << "the face kerns A and V";

    const struct {
        const char* id;
        const std::vector<font_file::shaped>& want;
    } cases[] = {
        {"ligature", joined},
        {"no_ligature", apart},
        // Settings that can't be read are ignored: the inherited ones stay.
        {"unreadable_keeps_inherited", apart},
        {"normal_resets", joined},
        {"ligature_off_by_name", apart},
        {"kerned", kerned},
        {"kerning_off", unkerned},
        {"kerning_on_again", kerned},
    };
    for (const auto& c : cases) expect_origins(c.id, origins(c.want));
}

} // namespace
