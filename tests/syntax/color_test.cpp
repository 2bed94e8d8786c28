/*
 * Checks how colour texts become rgba8 values, how those pack into a 32-bit word, and that the
 * keyword table can be searched. The first two tests run tables of texts through parse_color and
 * compare channels, the first expecting full opacity throughout, the second giving alpha a column
 * of its own. The keyword test feeds the table's own names back through parse_color, so table and
 * lookup are checked against one another. Failure is an exception whose exact message is part of
 * what is checked.
 */
#include "syntax/color_reader.hpp"

#include "syntax/color_keywords.hpp"
#include "support/base/raises.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace dorlin {
namespace {

using testing::raises;

struct color_case {
    const char* text;
    int r, g, b;
};

TEST(parse_color, reads_every_colour_syntax)
{
    // A percentage is scaled to 255 and rounded half up: 50% is 127.5 and gives 128, 20% gives 51.
    // Five hex digits are read as the one number 0x012345, hence 01, 23, 45. Channels left out
    // count as 0.
    const color_case cases[] = {
        {"red", 255, 0, 0},
        {"#ff0000", 255, 0, 0},
        {"rgb(255,0,0)", 255, 0, 0},
        {"  #00FF00", 0, 255, 0},         // leading blanks
        {"#0000ffzz", 0, 0, 255},         // characters after the digits
        {"#f00", 255, 0, 0},              // three digits double
        {"#abc", 0xaa, 0xbb, 0xcc},
        {"#12345", 0x01, 0x23, 0x45},     // other digit counts: one number
        {"#", 0, 0, 0},
        {"#fffffffff", 255, 255, 255},    // too long for 32 bits: saturates
        {"rgb(255, 128, 0)", 255, 128, 0},
        {"rgb( 1,\t2, 3 )", 1, 2, 3},
        {"rgb(300,0,0)", 255, 0, 0},      // clamped, not wrapped
        {"rgb(-1,256,99999999999)", 0, 255, 255},
        {"rgb(100%,50%,0%)", 255, 128, 0}, // 127.5 rounds up
        {"rgb(20%, 150%, -5%)", 51, 255, 0},
        {"rgb(1 ,2,3)", 1, 2, 3},         // white space may stand before a comma
        {"rgb(1,2)", 1, 2, 0},
        {"rgb()", 0, 0, 0},
        {"aliceblue", 240, 248, 255},
        {"yellowgreen", 154, 205, 50},
        {"lightgoldenrodyellow", 250, 250, 210},
        {"gray", 128, 128, 128},
        {"grey", 128, 128, 128},
    };
    for (const color_case& c : cases) {
        // The channels are cast to int below so that a failure prints them as numbers, not as
        // characters.
        rgba8 colour = parse_color(c.text);
        EXPECT_EQ(int(colour.r), c.r) << c.text;
        EXPECT_EQ(int(colour.g), c.g) << c.text;
        EXPECT_EQ(int(colour.b), c.b) << c.text;
        EXPECT_EQ(int(colour.a), 255) << c.text;
    }
}

struct alpha_case {
    const char* text;
    int r, g, b, a;
};

// Values worked from the CSS definitions: channels of 0..255 or 0..100 %,
// alpha of 0..1 or 0..100 %, both rounded half up onto bytes; hsl() through
// the hue sectors of the colour wheel.
TEST(parse_color, reads_the_colour_forms_style_sheets_write)
{
    // Alpha rounds as the channels do: 0.5 is 127.5 and gives 128, 0.25 is 63.75 and gives 64. A
    // fourth hex digit doubles like the rest, so "#f008" has alpha 0x88.
    const alpha_case cases[] = {
        {"rgba(255,0,0,0.5)", 255, 0, 0, 128},
        {"rgb(255 128 0 / 50%)", 255, 128, 0, 128},
        {"rgb(255 128 0)", 255, 128, 0, 255},
        {"rgba(10.4, 10.5, 300, 1)", 10, 11, 255, 255},
        {"rgba(0,0,0,2)", 0, 0, 0, 255},
        {"rgba(0,0,0,-1)", 0, 0, 0, 0},
        {"RGB(1,2,3)", 1, 2, 3, 255},
        {"#f008", 255, 0, 0, 0x88},
        {"#11223344", 0x11, 0x22, 0x33, 0x44},
        {"RED", 255, 0, 0, 255},
        {"Red", 255, 0, 0, 255},
        {"  Blue", 0, 0, 255, 255},
        {"LightGoldenrodYellow", 250, 250, 210, 255},
        {"transparent", 0, 0, 0, 0},
        {"Transparent", 0, 0, 0, 0},
        {"hsl(0, 100%, 50%)", 255, 0, 0, 255},
        {"hsl(60, 100%, 50%)", 255, 255, 0, 255},
        {"hsl(120, 100%, 25%)", 0, 128, 0, 255}, // 127.5 rounds up
        {"hsl(-120 100% 50%)", 0, 0, 255, 255},   // the hue wraps
        {"hsl(0.5turn, 100%, 50%)", 0, 255, 255, 255},
        {"hsl(180deg 100% 50%)", 0, 255, 255, 255},
        {"hsl(0, 0%, 50%)", 128, 128, 128, 255},
        {"hsla(240, 100%, 50%, 0.25)", 0, 0, 255, 64},
        {"HSLA(240 100% 50% / 25%)", 0, 0, 255, 64},
        {"hsl()", 0, 0, 0, 255},
    };
    for (const alpha_case& c : cases) {
        rgba8 colour = parse_color(c.text);
        // Packing compares all four channels in one word, so a wrong alpha fails just as a wrong
        // red does.
        EXPECT_EQ(pack_argb(colour), pack_argb(rgba8(c.r, c.g, c.b, c.a))) << c.text;
    }
}

TEST(parse_color, knows_the_current_colour_in_any_letter_case)
{
    for (const char* text : {"currentColor", "currentcolor", " CURRENTCOLOR"}) EXPECT_TRUE(is_current_color(text)) << text;
    for (const char* text : {"current", "currentColors", "red", ""}) EXPECT_FALSE(is_current_color(text)) << text;
}

TEST(parse_color, raises_for_names_it_does_not_know)
{
    // Blanks are skipped only in front: "red " fails for its trailing blank, and "\tred" because a
    // tab is not skipped before a name.
    const char* names[] = {"none", "red ", "redd", "", "lightgoldenrodyellowx", "\tred"};
    for (const char* name : names) {
        EXPECT_TRUE(raises<document_error>([&] { parse_color(name); },
                                           std::string("parse_color: Invalid color name '") + name + "'"))
            << name;
    }
    // The message quotes the name without its leading blanks but in the letter case it was written
    // in.
    EXPECT_TRUE(raises<document_error>([] { parse_color("  Bluish"); }, "parse_color: Invalid color name 'Bluish'"));
}

// The lookup is a binary search: a row out of order would be unreachable.
TEST(color_keywords, every_row_is_found_by_name)
{
    auto rows = color_keywords();
    ASSERT_EQ(rows.size(), 147u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const color_keyword& row = rows[i];
        if (i > 0) {
            // Strictly less, so a name listed twice fails as well as one out of order.
            EXPECT_LT(std::strcmp(rows[i - 1].name, row.name), 0) << row.name;
        }
        rgba8 colour = parse_color(row.name);
        // The expected alpha is 255, so a word like "transparent", which reads as alpha 0, cannot
        // be a row of this table.
        EXPECT_EQ(pack_argb(colour), pack_argb(rgba8(row.r, row.g, row.b, 255))) << row.name;
    }
}

TEST(parse_color, packs_to_and_from_argb)
{
    packed_argb word = pack_argb(parse_color("#123456"));
    // Alpha takes the top byte, then red, green and blue: 0xff, 0x12, 0x34, 0x56.
    EXPECT_EQ(word, 0xff123456u);
    rgba8 back = unpack_argb(word);
    EXPECT_EQ(int(back.r), 0x12);
    EXPECT_EQ(int(back.g), 0x34);
    EXPECT_EQ(int(back.b), 0x56);
    EXPECT_EQ(int(back.a), 0xff);
}

} // namespace
} // namespace dorlin
