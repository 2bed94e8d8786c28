// Font descriptions: the words, their normalised form, and the shared font
// elements that documents make of them; a width picks its face file, read
// here directly to check the metrics.
#include "document/elements/text/font_description.hpp"
#include "document/elements/text/system_font_element.hpp"
#include "support/compile/text_probe.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

TEST(font_words, style_weight_and_stretch_words_before_the_size_word)
{
    const struct {
        const char* text;
        bool italic;
        int weight;
        const char* family;
        double stretch = 100;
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
        {"condensed 72px Serif", false, 400, "Serif", 75},
        {"italic bold ultra-expanded 10px F", true, 700, "F", 200},
        {"80% 72px DejaVu Sans", false, 400, "DejaVu Sans", 80},
        // Before the family a percentage is the font size, and so is one
        // that is no width.
        {"bold 80% Serif", false, 700, "Serif"},
        {"40% 72px Serif", false, 400, "72px Serif"},
    };
    for (const auto& c : cases) {
        const font_request r = parse_font_words(c.text);
        EXPECT_EQ(r.italic, c.italic) << c.text;
        EXPECT_EQ(r.weight, c.weight) << c.text;
        EXPECT_STREQ(r.family, c.family) << c.text;
        EXPECT_EQ(r.stretch, c.stretch) << c.text;
    }
}

TEST(font_words, normalised_form_leaves_out_the_defaults)
{
    char buffer[font_description_capacity];
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "Serif", false, 400, 100), "72px Serif");
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "Serif", false, 700, 100), "bold 72px Serif");
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "DejaVu Sans", true, 300, 100),
                 "italic 300 72px DejaVu Sans");
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "Serif", false, 400, 75), "condensed 72px Serif");
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "F", true, 700, 80), "italic bold 80% 72px F");
    EXPECT_STREQ(format_font_description(buffer, sizeof buffer, "F", false, 400, 100), "72px F");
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

TEST(font_stretch, keywords_and_percentages)
{
    // The keywords' widths as CSS defines them.
    const struct {
        const char* text;
        bool read;
        double percent;
    } cases[] = {
        {"ultra-condensed", true, 50},  {"extra-condensed", true, 62.5}, {"condensed", true, 75},
        {"semi-condensed", true, 87.5}, {"normal", true, 100},           {"semi-expanded", true, 112.5},
        {"expanded", true, 125},        {"extra-expanded", true, 150},   {"ultra-expanded", true, 200},
        {"50%", true, 50},              {"200%", true, 200},             {"80.5%", true, 80.5},
        {"49%", false, 0},              {"201%", false, 0},              {"75", false, 0},
        {"narrow", false, 0},           {"Condensed", false, 0},         {"", false, 0},
    };
    for (const auto& c : cases) {
        double percent = 0;
        EXPECT_EQ(read_stretch(c.text, percent), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(percent, c.percent) << c.text;
        }
    }
}

// The advance of a character in the face of a file, read with FreeType
// alone, in pixels of the 72-pixel em.
double file_advance(const std::string& path, unsigned code)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    double advance = -1;
    if (FT_Init_FreeType(&library) == 0) {
        if (FT_New_Face(library, path.c_str(), 0, &face) == 0 &&
            FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            advance = double(face->glyph->metrics.horiAdvance) * 72.0 / double(face->units_per_EM);
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    return advance;
}

std::string file_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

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
    font_file serif("DejaVu Serif"), sans("DejaVu Sans");
    ASSERT_NE(serif.pixel_advance('p'), sans.pixel_advance('p'));
    EXPECT_EQ(listed.advance('p'), serif.pixel_advance('p'));
}

TEST_F(font_document, text_without_any_font_has_none_in_its_record)
{
    EXPECT_EQ(font_index("unnamed"), -1);
}

TEST_F(font_document, widths_come_from_attributes_style_and_parents)
{
    const struct {
        const char* id;
        double stretch;
        const char* key;
    } cases[] = {
        {"condensed", 75, "condensed 72px DejaVu Sans"},
        {"regular", 100, "72px DejaVu Sans"},
        {"inherited_stretch", 75, "bold condensed 72px DejaVu Sans"},
        {"shorthand_resets", 100, "72px DejaVu Sans"},
        {"stretch_percentage", 80, "80% 72px DejaVu Sans"},
        {"ultra_expanded", 200, "ultra-expanded 72px DejaVu Sans"},
        {"stretch_normal", 100, "72px DejaVu Sans"},
        // A width that is none leaves the inherited one.
        {"stretch_unknown", 100, "72px DejaVu Sans"},
        {"stretch_out_of_range", 100, "72px DejaVu Sans"},
        {"stretch_shorthand", 87.5, "italic semi-condensed 72px DejaVu Sans"},
    };
    for (const auto& c : cases) {
        system_font_element* f = font_of(c.id);
        ASSERT_NE(f, nullptr) << c.id;
        EXPECT_EQ(f->stretch(), c.stretch) << c.id;
        EXPECT_STREQ(f->key(), c.key) << c.id;
    }
    EXPECT_EQ(font_of("stretch_normal"), font_of("regular"));
}

TEST_F(font_document, condensed_text_is_set_in_the_condensed_face)
{
    system_font_element* condensed = font_of("condensed");
    system_font_element* regular = font_of("regular");
    ASSERT_TRUE(condensed && condensed->face() && regular && regular->face());
    // fonts-dejavu-core's file names.
    EXPECT_EQ(file_name(condensed->face()->path()), "DejaVuSansCondensed.ttf");
    EXPECT_EQ(file_name(regular->face()->path()), "DejaVuSans.ttf");
    ASSERT_TRUE(font_of("inherited_stretch")->face());
    EXPECT_EQ(file_name(font_of("inherited_stretch")->face()->path()), "DejaVuSansCondensed-Bold.ttf");

    // The second "m" starts one advance of the file's own "m" after the first.
    const double m = file_advance(condensed->face()->path(), 'm');
    ASSERT_GT(m, 0.0);
    ASSERT_NE(m, file_advance(regular->face()->path(), 'm'));
    const std::vector<placed_glyph> glyphs = glyphs_of(root, "condensed");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_NEAR(glyphs[1].x - glyphs[0].x, m, 1e-9);
    // Glyph-by-glyph layout reads the face's advance in 1/64 pixels.
    condensed->select_glyph('m', false);
    EXPECT_NEAR(condensed->advance_x(), m, 1.0 / 64);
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
    // The file's own advance and control box at the 72-pixel em.
    font_file file("DejaVu Sans");
    EXPECT_EQ(f.advance_x(), file.pixel_advance('H'));
    const font_file::pixel_box box = file.pixel_bounds('H');
    EXPECT_EQ(h.x1, box.x1);
    EXPECT_EQ(h.y1, box.y1);
    EXPECT_EQ(h.x2, box.x2);
    EXPECT_EQ(h.y2, box.y2);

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
    EXPECT_EQ(f.advance_x(), file.pixel_advance(' '));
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
    // Each has its own file's advance, and the bold face is wider.
    font_file regular_file("DejaVu Sans"), bold_file("DejaVu Sans:bold");
    ASSERT_GT(bold_file.pixel_advance('m'), regular_file.pixel_advance('m'));
    EXPECT_EQ(regular.advance('m'), regular_file.pixel_advance('m'));
    EXPECT_EQ(bold.advance('m'), bold_file.pixel_advance('m'));
}

} // namespace
