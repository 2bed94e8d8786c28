// Glyph placement of text, tspan and tref: where each glyph's origin lands
// for position and rotation lists, anchors and writing modes, measured in
// em pixels of DejaVu Sans (the fixture's texts are 72 units high, so one
// em pixel is one user unit unless a font size says otherwise). Lines that
// run left to right are shaped: their advances are read from the font file
// here; the glyph-by-glyph modes take the same file's metrics at a 72-pixel
// em, as FreeType gives them unhinted.
#include "document/elements/text/tspan_element.hpp"
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-9;

class layout : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("layout.svg").c_str());
        file = new font_file("DejaVu Sans");
    }
    static void TearDownTestSuite()
    {
        delete file;
        delete root;
    }
    // Shaped lines advance by the font's own metrics.
    static double adv(char c) { return file->advance(static_cast<unsigned char>(c)); }
    // Glyph-by-glyph lines by its metrics at a 72-pixel em.
    static double pixel_adv(char c) { return file->pixel_advance(static_cast<unsigned char>(c)); }
    static std::vector<placed_glyph> glyphs(const char* id) { return glyphs_of(*root, id); }
    static std::vector<double> xs(const char* id)
    {
        std::vector<double> out;
        for (const placed_glyph& g : glyphs(id)) out.push_back(g.x);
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

document_root* layout::root = nullptr;
font_file* layout::file = nullptr;

TEST_F(layout, origins_follow_the_lists_and_the_advances)
{
    const double a = adv('a'), b = adv('b'), c = adv('c'), d = adv('d'), e = adv('e');
    const struct {
        const char* id;
        std::vector<double> x;
    } cases[] = {
        // One chunk centred on its start x.
        {"anchor_middle", {100 - (a + b + c) / 2, 100 - (a + b + c) / 2 + a, 100 - (a + b + c) / 2 + a + b}},
        // The last value starts the rest of the span.
        {"x_list", {10, 20, 30, 30 + c, 30 + c + d, 30 + c + d + e}},
        // Shifts add up: each moves its character and all after it.
        {"dx_list", {5, a + 10, a + b + 15}},
        // A leading separator is a first value of 0.
        {"x_leading_space", {0, 10, 20}},
        // With a comma anywhere, spaces only vanish: "2 3" is 23.
        {"x_comma", {1, 23}},
        // A line feed disappears without a space.
        {"line_feed", {0, a, a + b, a + b + c}},
        // Spans without positions continue on the pen of the one before.
        {"spans_continue", {20, 20 + a, 20 + a + b, 20 + a + b + c}},
        // Spans without positions are one chunk, anchored as a whole.
        {"spans_end", {200 - (a + b + c + d), 200 - (b + c + d), 200 - (c + d), 200 - d}},
        // A tspan inside a tspan draws its text in order: ab cd XY ef gh.
        {"nested_tspan", {0, a, a + b, a + b + c, a + b + c + d, a + b + c + d + adv('X'),
                          a + b + c + d + adv('X') + adv('Y'), a + b + c + d + adv('X') + adv('Y') + e,
                          a + b + c + d + adv('X') + adv('Y') + e + adv('f'),
                          a + b + c + d + adv('X') + adv('Y') + e + adv('f') + adv('g')}},
        {"half_size", {0, a / 2}},
    };
    for (const auto& k : cases) expect_near(xs(k.id), k.x, k.id);
}

TEST_F(layout, rotation_turns_each_glyph_about_its_own_origin)
{
    const std::vector<placed_glyph> one = glyphs("rotate_one");
    ASSERT_EQ(one.size(), 3u);
    for (const placed_glyph& g : one) {
        EXPECT_NEAR(g.angle, 30.0, 1e-9);
        EXPECT_NEAR(g.y, 0.0, near); // the baseline itself is not turned
    }
    EXPECT_NEAR(one[2].x, adv('a') + adv('b'), near);

    const std::vector<placed_glyph> list = glyphs("rotate_list");
    ASSERT_EQ(list.size(), 4u);
    const double want[] = {0, 0, 30, 30};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(list[i].angle, want[i], 1e-9) << i;
}

TEST_F(layout, right_to_left_places_the_characters_reversed)
{
    const std::vector<placed_glyph> g = glyphs("right_to_left");
    ASSERT_EQ(g.size(), 3u);
    const char order[] = {'c', 'b', 'a'};
    double x = 10;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(g[i].x, x, near) << i;
        // The outline drawn here is the character's own: its box, rounded
        // outward to whole em pixels, ends where that character's does.
        const double right = file->pixel_bounds(static_cast<unsigned char>(order[i])).x2;
        EXPECT_GT(g[i].box.x2 - g[i].x, right - 1) << i;
        EXPECT_LE(g[i].box.x2 - g[i].x, right) << i;
        x += pixel_adv(order[i]);
    }
}

TEST_F(layout, vertical_text_stacks_centred_glyphs_down_the_page)
{
    const std::vector<placed_glyph> g = glyphs("vertical");
    ASSERT_EQ(g.size(), 2u);
    const char chars[] = {'a', 'b'};
    for (int i = 0; i < 2; ++i) {
        const font_file::pixel_box box = file->pixel_bounds(static_cast<unsigned char>(chars[i]));
        EXPECT_NEAR(g[i].x, 100 - (box.x1 + box.x2) / 2, near) << i;
        EXPECT_NEAR(g[i].y, 54 + 79.92 * i, 1e-9) << i;
    }
}

TEST_F(layout, y_list_moves_the_baseline_and_the_rest_follows)
{
    const std::vector<placed_glyph> g = glyphs("y_list");
    ASSERT_EQ(g.size(), 3u);
    EXPECT_NEAR(g[0].y, 10, near);
    EXPECT_NEAR(g[1].y, 20, near);
    EXPECT_NEAR(g[2].y, 20, near);
    EXPECT_NEAR(g[2].x, adv('a') + adv('b'), near);
}

TEST_F(layout, size_scales_outlines_and_keeps_stroke_widths_in_user_units)
{
    const std::vector<placed_glyph> half = glyphs("half_size");
    ASSERT_EQ(half.size(), 2u);
    EXPECT_NEAR(half[0].scale, 0.5, near);

    const std::vector<placed_glyph> stroked = glyphs("stroked");
    ASSERT_EQ(stroked.size(), 1u);
    EXPECT_NEAR(stroked[0].scale, 2.0, near);
    // Width 1 in em pixels becomes 2 user units once scaled.
    EXPECT_FLOAT_EQ(stroked[0].record.number(slot::stroke_width), 1.0f);
    EXPECT_TRUE(stroked[0].record.flag(slot::stroke_on));
}

TEST_F(layout, span_attributes_and_transform_apply_to_its_glyphs_only)
{
    const std::vector<placed_glyph> g = glyphs("spans_continue");
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[1].record.colour(slot::fill_colour), 0xFF000000u);
    EXPECT_EQ(g[2].record.colour(slot::fill_colour), 0xFFFF0000u);

    const std::vector<placed_glyph> moved = glyphs("span_transform");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NEAR(moved[0].y, 0, near);
    EXPECT_NEAR(moved[1].y, 10, near);
    EXPECT_NEAR(moved[1].x, adv('a'), near);
}

TEST_F(layout, text_without_any_font_uses_the_default_serif_face)
{
    font_file serif("Serif");
    const std::vector<double> x = xs("default_font");
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[1], serif.advance('a'), near);
    // Shared with any text that names that description.
    const int row = root->elements().find("72px Serif");
    ASSERT_NE(row, -1);
    EXPECT_TRUE(root->elements().at(row)->is_a(element_family::font));
}

TEST_F(layout, kerning_takes_the_face_pairs_or_a_fixed_room)
{
    // The pair from the font's positioning table, as HarfBuzz reads it.
    const double pair = file->kerning("AV");
    EXPECT_LT(pair, 0.0); // the face pulls A and V together
    const std::vector<placed_glyph> spaced = glyphs("spaced");
    const std::vector<placed_glyph> kerned = glyphs("kerned");
    ASSERT_EQ(spaced.size(), 2u);
    ASSERT_EQ(kerned.size(), 2u);
    EXPECT_NEAR(kerned[0].x, 0, near);
    EXPECT_NEAR(kerned[1].x, adv('A') + pair, near);
    // A length instead of auto: no pairs, that much room after each glyph.
    EXPECT_NEAR(spaced[1].x, adv('A') + 3, near);
    // font-kerning: none drops the pairs.
    EXPECT_NEAR(glyphs("unkerned")[1].x, adv('A'), near);
}

TEST(characters, undecodable_bytes_are_skipped_one_by_one)
{
    tspan_element span(nullptr, 1);
    // a, a stray continuation byte, b, a lead byte without its tail, (,
    // e acute, euro, G clef, tab and line feed (kept for the white space
    // handling of the layout), a bell code, a truncated sequence.
    const char bytes[] = "a\x80" "b\xC3(\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\t\n\x07\xE2\x82";
    span.append_characters(bytes, int(sizeof bytes - 1));
    const std::vector<std::uint32_t> want = {'a', 'b', '(', 0xE9, 0x20AC, 0x1D11E, '\t', '\n'};
    ASSERT_EQ(span.characters().size(), want.size());
    for (unsigned i = 0; i < want.size(); ++i) EXPECT_EQ(span.characters()[i], want[i]) << i;
}

class tref_document : public ::testing::Test {
protected:
    void SetUp() override { root.load(text_fixture("tref.svg").c_str()); }
    std::size_t glyph_count(const char* id) { return glyphs_of(root, id).size(); }
    document_root root;
};

TEST_F(tref_document, copies_only_the_inner_span_of_the_text_it_names)
{
    EXPECT_EQ(glyph_count("source"), 8u);
    EXPECT_EQ(glyph_count("copy"), 5u); // "Hello", not the tspan's "xyz"
}

TEST_F(tref_document, copies_a_text_read_after_it)
{
    // "later" takes over the row the reference made before it was read;
    // its position list made its inner span before that.
    const std::vector<placed_glyph> later = glyphs_of(root, "later");
    ASSERT_EQ(later.size(), 5u);
    EXPECT_NEAR(later[0].x, 5, near);
    EXPECT_EQ(glyph_count("forward"), 5u);
}

TEST_F(tref_document, keeps_its_own_text_when_the_reference_is_no_text)
{
    EXPECT_EQ(glyph_count("missing"), 4u);
    EXPECT_EQ(glyph_count("not_text"), 3u);
}

TEST_F(tref_document, inside_the_text_it_names_copies_nothing)
{
    EXPECT_EQ(glyph_count("self"), 2u);
}

} // namespace
