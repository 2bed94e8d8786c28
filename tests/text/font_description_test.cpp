// Font descriptions: the words, their normalised form, and the shared font
// elements that documents make of them.
#include "text/font_description.hpp"
#include "text/system_font_element.hpp"
#include "text_probe.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

TEST(font_words, style_and_weight_words_before_the_size_word)
{
    const struct {
        const char* text;
        bool italic;
        int weight;
        const char* family;
    } cases[] = {
        {"72px Serif", false, 400, "Serif"},
        {"italic bold 72px Serif", true, 700, "Serif"},
        {"oblique 600 12px DejaVu Sans Mono", true, 600, "DejaVu Sans Mono"},
        {"normal small-caps 900 10px F", false, 900, "F"},
        // An unknown word is the size word: the real size word joins the family.
        {"bolder 72px Serif", false, 400, "72px Serif"},
        // Two spaces: the empty word between them is the size word.
        {"italic  72px Serif", true, 400, "72px Serif"},
        // No size word: the family is taken as the size word.
        {"bold Serif", false, 700, ""},
        // Words are case-sensitive.
        {"Bold 72px Serif", false, 400, "72px Serif"},
        {"", false, 400, ""},
    };
    for (const auto& c : cases) {
        const font_request r = parse_font_words(c.text);
        EXPECT_EQ(r.italic, c.italic) << c.text;
        EXPECT_EQ(r.weight, c.weight) << c.text;
        EXPECT_STREQ(r.family, c.family) << c.text;
    }
}

TEST(font_words, normalised_form_leaves_out_the_defaults)
{
    char buffer[font_description_capacity];
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "Serif", false, 400), "72px Serif");
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "Serif", false, 700), "bold 72px Serif");
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "DejaVu Sans", true, 300), "italic 300 72px DejaVu Sans");
}

TEST(font_words, joined_words_never_double_or_end_with_the_separator)
{
    char buffer[16];
    const char* words[] = {"a", "", "b ", nullptr, "c"};
    EXPECT_STREQ(join_words(buffer, sizeof buffer, words, 5, ' '), "a b c");
    const char* trailing[] = {"a", "b "};
    EXPECT_STREQ(join_words(buffer, sizeof buffer, trailing, 2, ' '), "a b");
    // One byte is kept back after the last word besides the terminator's.
    const char* fits[] = {"0123456789", "abc"};
    EXPECT_STREQ(join_words(buffer, sizeof buffer, fits, 2, ' '), "0123456789 abc");
    const char* too_long[] = {"0123456789", "abcd"};
    EXPECT_EQ(join_words(buffer, sizeof buffer, too_long, 2, ' '), nullptr);
}

class font_document : public ::testing::Test {
protected:
    void SetUp() override { root.load(text_fixture("fonts.svg").c_str()); }

    int font_index(const char* id) { return resolved(*by_id(root, id)).index(slot::font); }
    system_font_element* font_of(const char* id)
    {
        return dynamic_cast<system_font_element*>(root.elements().at(font_index(id)));
    }

    document_root root;
};

TEST_F(font_document, equal_descriptions_share_one_font_element)
{
    ASSERT_NE(font_of("serif_a"), nullptr);
    EXPECT_EQ(font_index("serif_a"), font_index("serif_b"));
    EXPECT_STREQ(root.elements().entry(font_index("serif_a"))->name, "normal normal 72px Serif");
    EXPECT_STREQ(font_of("serif_a")->key(), "72px Serif");
}

TEST_F(font_document, faces_follow_the_composed_description)
{
    const struct {
        const char* id;
        const char* family;
        bool italic;
        int weight;
        const char* key;
    } cases[] = {
        {"bold_child", "DejaVu Sans", true, 700, "italic bold 72px DejaVu Sans"},
        {"weight_700", "Serif", false, 700, "bold 72px Serif"},
        {"shorthand", "DejaVu Sans Mono", true, 600, "italic 600 72px DejaVu Sans Mono"},
        {"unknown_word", "72px Serif", false, 400, "72px 72px Serif"},
        {"two_spaces", "72px Serif", true, 400, "italic 72px 72px Serif"},
        {"styled", "DejaVu Sans", false, 300, "300 72px DejaVu Sans"},
        // Relative weights step from the inherited one as CSS steps them:
        // 400 bolder is 700, 700 lighter is 400; other numbers go to the
        // nearest hundred.
        {"bolder", "DejaVu Sans", false, 700, "bold 72px DejaVu Sans"},
        {"lighter", "DejaVu Sans", false, 400, "72px DejaVu Sans"},
        {"between_hundreds", "DejaVu Sans", false, 700, "bold 72px DejaVu Sans"},
    };
    for (const auto& c : cases) {
        system_font_element* f = font_of(c.id);
        ASSERT_NE(f, nullptr) << c.id;
        EXPECT_STREQ(f->family(), c.family) << c.id;
        EXPECT_EQ(f->is_italic(), c.italic) << c.id;
        EXPECT_EQ(f->weight(), c.weight) << c.id;
        EXPECT_STREQ(f->key(), c.key) << c.id;
        EXPECT_TRUE(f->has_face()) << c.id; // an unknown family gets a substitute
        EXPECT_DOUBLE_EQ(f->em_height(), 72.0);
    }
    EXPECT_STREQ(root.elements().entry(font_index("bold_child"))->name, "italic bold 72px DejaVu Sans");
}

TEST_F(font_document, the_normalised_description_finds_the_font_by_its_key)
{
    // "normal 700 72px Serif" made the font; its key is "bold 72px Serif".
    EXPECT_EQ(font_index("bold_shorthand"), font_index("weight_700"));
}

TEST_F(font_document, the_shorthand_sets_the_size_it_names)
{
    const struct {
        const char* id;
        double size;
    } cases[] = {
        {"shorthand", 12},      // oblique 600 12px DejaVu Sans Mono
        {"bold_shorthand", 72}, // bold 72px Serif
        {"shorthand_size", 30}, // the line height after the slash is no size
        {"composed_size", 20},  // font-family alone keeps the inherited size
        {"unknown_word", 72},   // the size word "bolder" is no length
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(resolved(*by_id(root, c.id)).number(slot::font_size), c.size) << c.id;
    system_font_element* f = font_of("shorthand_size");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->is_italic());
    EXPECT_STREQ(f->family(), "DejaVu Serif");
}

TEST_F(font_document, a_family_list_takes_the_first_installed_family)
{
    // The face is DejaVu Serif's, not the substitute an unknown family gets.
    ASSERT_EQ(glyphs_of(root, "family_list").size(), 1u);
    face_metrics listed("'No Such Family', DejaVu Serif, sans-serif");
    face_metrics plain("DejaVu Serif");
    EXPECT_EQ(listed.advance('p'), plain.advance('p'));
    EXPECT_NE(listed.advance('p'), face_metrics("DejaVu Sans").advance('p'));
}

TEST_F(font_document, text_without_any_font_has_none_in_its_record)
{
    EXPECT_EQ(font_index("unnamed"), -1);
}

TEST(system_font, glyph_metrics_in_em_pixels)
{
    face_metrics sans("DejaVu Sans");
    system_font_element& f = sans.font();
    ASSERT_TRUE(f.has_face());

    f.select_glyph('H', false);
    EXPECT_EQ(f.current_code(), unsigned('H'));
    EXPECT_GT(f.advance_x(), 30.0);
    EXPECT_LT(f.advance_x(), 72.0);
    EXPECT_EQ(f.advance_y(), 0.0);
    const glyph_box h = f.glyph_bounds();
    // Above the baseline is negative y; the cap height is about 0.73 em.
    EXPECT_LT(h.y1, -45.0);
    EXPECT_GT(h.y1, -60.0);
    EXPECT_EQ(h.y2, 0.0);
    EXPECT_GT(h.x2, h.x1);

    // Closed contours of moves, lines and quadratic curves.
    vertex_source& outline = f.glyph_outline();
    outline.rewind(0);
    double x, y;
    int moves = 0, closes = 0;
    for (unsigned cmd; !agg::is_stop(cmd = outline.vertex(&x, &y));) {
        moves += agg::is_move_to(cmd);
        closes += agg::is_end_poly(cmd) && agg::is_closed(cmd);
        EXPECT_FALSE(agg::is_curve4(cmd));
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(closes, 1);

    // A space takes room and has no outline.
    f.select_glyph(' ', false);
    EXPECT_GT(f.advance_x(), 0.0);
    outline.rewind(0);
    EXPECT_TRUE(agg::is_stop(outline.vertex(&x, &y)));

    // A code point the face lacks is no glyph at all.
    f.select_glyph(0xE000, false);
    EXPECT_EQ(f.current_code(), 0u);
    EXPECT_EQ(f.advance_x(), 0.0);
    const glyph_box none = f.glyph_bounds();
    EXPECT_EQ(none.x1, 0.0);
    EXPECT_EQ(none.x2, 0.0);
    outline.rewind(0);
    EXPECT_TRUE(agg::is_stop(outline.vertex(&x, &y)));
}

TEST(system_font, weight_and_slant_choose_other_faces)
{
    face_metrics regular("DejaVu Sans");
    face_metrics bold("DejaVu Sans", false, 700);
    // The bold face is wider.
    EXPECT_GT(bold.advance('m'), regular.advance('m'));
}

} // namespace
