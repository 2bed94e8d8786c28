// Letter and word spacing: lengths in any unit, percentages of the font
// size, the room after each character in logical order (on its left right
// to left), none between the joined letters of a cursive script, and no
// optional ligatures between letters spaced apart. Advances come from the
// font shaped here by HarfBuzz; units are worked by hand (90 user units to
// the inch, an ex half an em).
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

constexpr double near = 1e-6;

class spacing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new document_root;
        root->load(text_fixture("spacing.svg").c_str());
        sans = new font_file("DejaVu Sans");
    }
    static void TearDownTestSuite()
    {
        delete sans;
        delete root;
    }
    static void expect_origins(const char* id, const std::vector<double>& want)
    {
        const std::vector<placed_glyph> g = glyphs_of(*root, id);
        ASSERT_EQ(g.size(), want.size()) << id;
        for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i].x, want[i], near) << id << " glyph " << i;
    }
    // Origins from 0: each glyph its advance at the size, `room[i]` before
    // it (`before`) or after it.
    static std::vector<double> origins(const std::vector<double>& advances, const std::vector<double>& room,
                                       bool before = false)
    {
        std::vector<double> out;
        double x = 0;
        for (std::size_t i = 0; i < advances.size(); ++i) {
            if (before) x += room[i];
            out.push_back(x);
            x += advances[i] + (before ? 0.0 : room[i]);
        }
        return out;
    }

    static document_root* root;
    static font_file* sans;
};

document_root* spacing::root = nullptr;
font_file* spacing::sans = nullptr;

TEST_F(spacing, lengths_in_every_unit_and_percentages_of_the_font_size)
{
    const double k = 50.0 / 72.0;
    const std::vector<double> abc = {sans->advance('a') * k, sans->advance('b') * k, sans->advance('c') * k};
    const struct {
        const char* id;
        std::vector<double> advances;
        double room;
    } cases[] = {
        {"user_units", abc, 5},
        {"em", abc, 5},      // 0.1 of 50
        {"percent", abc, 5}, // 10 % of 50
        {"ex", {sans->advance('a') * 20 / 72, sans->advance('b') * 20 / 72, sans->advance('c') * 20 / 72}, 5},
        {"millimetres", abc, 2 * 90 / 25.4},
        {"negative", abc, -2},
    };
    for (const auto& c : cases)
        expect_origins(c.id, origins(c.advances, std::vector<double>(c.advances.size(), c.room)));
    // An em is of the declaring element's size, and the length is what the
    // span inside inherits.
    expect_origins("inherited_length", {0, sans->advance('a') * 100 / 72 + 10});
    // Word spacing widens the space and the no-break space, by a tenth of
    // the font size.
    const double a = sans->advance('a') * k, b = sans->advance('b') * k, sp = sans->advance(' ') * k,
                 nbsp = sans->advance(0xA0) * k;
    expect_origins("word_percent", {0, a, a + sp + 5, a + sp + 5 + b, a + sp + 5 + b + nbsp + 5});
}

TEST_F(spacing, letters_spaced_apart_take_no_optional_ligature)
{
    const std::vector<font_file::shaped> apart =
        sans->shape_with("fix", {hb_feature_t{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}});
    const std::vector<font_file::shaped> joined = sans->shape_with("fix", {});
    ASSERT_EQ(apart.size(), 3u);
    ASSERT_EQ(joined.size(), 2u);
    expect_origins("spaced_ligature", origins({apart[0].advance, apart[1].advance, apart[2].advance}, {5, 5, 5}));
    // Asked for by name, the ligature stays.
    expect_origins("spaced_ligature_kept", origins({joined[0].advance, joined[1].advance}, {5, 5}));
}

TEST_F(spacing, right_to_left_the_room_follows_each_letter_on_its_left)
{
    // Alef bet gimel show as gimel bet alef; each letter's room lies on its
    // left, where the next letter in reading order is.
    expect_origins("hebrew", origins({sans->advance(0x5D2), sans->advance(0x5D1), sans->advance(0x5D0)}, {5, 5, 5}, true));
}

TEST_F(spacing, joined_letters_of_a_cursive_script_stay_joined_and_unspaced)
{
    // "سل سل" shaped as HarfBuzz joins it, in visual order: lam, seen, space,
    // lam, seen. The joined seen and lam of each word get no room; each
    // word's last letter and the space do, on their left.
    const std::vector<font_file::shaped> shaped = sans->shape("سل سل");
    ASSERT_EQ(shaped.size(), 5u);
    std::vector<double> advances;
    for (const font_file::shaped& s : shaped) advances.push_back(s.advance);
    expect_origins("arabic_unspaced", origins(advances, {0, 0, 0, 0, 0}));
    expect_origins("arabic", origins(advances, {5, 0, 5, 5, 0}, true));
    // The letters keep their joined forms.
    const std::vector<placed_glyph> g = glyphs_of(*root, "arabic");
    const std::vector<placed_glyph> unspaced = glyphs_of(*root, "arabic_unspaced");
    ASSERT_EQ(g.size(), unspaced.size());
    for (std::size_t i = 0; i < g.size(); ++i)
        EXPECT_NEAR(g[i].box.x2 - g[i].box.x1, unspaced[i].box.x2 - unspaced[i].box.x1, near) << i;
}

} // namespace
