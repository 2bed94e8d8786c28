/*
 * Checks the readers of lengths, fractions and plain numbers, and the helpers that split or tidy
 * lists of them. to_length comes in two forms: without a basis it knows only absolute units, and
 * takes a percentage only when given a flag to report it; with a length_basis it also resolves
 * units relative to font and viewport. Text without a number raises in to_length but reads as 0 in
 * to_fraction and to_number. The list helpers write into a buffer of the caller's and are tested
 * right at its size.
 */
#include "syntax/length.hpp"

#include "support/base/raises.hpp"

#include <gtest/gtest.h>

#include <utility>

#include <cmath>
#include <string>
#include <vector>

namespace dorlin {
namespace {

using testing::raises;

struct length_case {
    const char* text;
    double expected;
    // Largest difference allowed; 0 asks for the exact value.
    double tolerance;
};

TEST(to_length, converts_each_unit_to_user_units)
{
    // An inch is 90 user units, 72pt or 6pc. The metric rows need a tolerance because a millimetre
    // counts as 3.543307, and 25.4 of them come to 89.999998.
    const length_case cases[] = {
        {"1in", 90.0, 0.0},
        {"72pt", 90.0, 0.0},
        {"6pc", 90.0, 0.0},
        {"25.4mm", 90.0, 1e-4},
        {"2.54cm", 90.0, 1e-4},
        {"2m", 2 * 3543.307, 0.0},
        {"5px", 5.0, 0.0},
        {"5", 5.0, 0.0},
        {"-3.5e1", -35.0, 0.0},
        {"1e1px", 10.0, 0.0},
        {"  7  ", 7.0, 0.0},   // blanks around a bare number
        {"3 in", 270.0, 0.0},  // a blank between number and unit
        {"12pxx", 12.0, 0.0},  // the unit is two characters at most
        {".5pt", 0.625, 0.0},
        {"", 0.0, 0.0},
        {" \t ", 0.0, 0.0},
    };
    for (const length_case& c : cases) EXPECT_NEAR(to_length(c.text), c.expected, c.tolerance) << c.text;
}

TEST(to_length, keeps_single_precision)
{
    // The number is rounded to float before it is widened, so the result is not the double 0.1.
    // The unit factor is applied after that, in double.
    EXPECT_EQ(to_length("0.1"), double(0.1f));
    EXPECT_EQ(to_length("0.1in"), double(0.1f) * 90.0);
}

TEST(to_length, percentage_is_a_flagged_fraction_only_where_asked_for)
{
    bool relative = false;
    EXPECT_EQ(to_length("50%", &relative), 0.5);
    EXPECT_TRUE(relative);
    EXPECT_EQ(to_length("5px", &relative), 5.0);
    // The flag is still true from the percentage above, so this shows that a plain length clears
    // it.
    EXPECT_FALSE(relative);
    EXPECT_EQ(to_length("", &relative), 0.0);
    EXPECT_FALSE(relative);
    EXPECT_TRUE(raises<document_error>([] { to_length("50%"); },
                                       "to_length: this relative value is not handled: 50%."));
}

TEST(to_length, raises_on_bad_text_and_unknown_units)
{
    // A text with no number at all raises, and "inf" is not taken as one. Empty or blank text, by
    // contrast, gives 0 in the test above.
    EXPECT_TRUE(raises<document_error>([] { to_length("abc"); }, "to_length: Bad SVG syntax - attribute has no value"));
    EXPECT_TRUE(raises<document_error>([] { to_length("inf"); }, "to_length: Bad SVG syntax - attribute has no value"));
    // "e" only belongs to the number when exponent digits follow.
    EXPECT_TRUE(raises<document_error>([] { to_length("10em"); }, "to_length: Unknown unit in the length: em."));
    EXPECT_TRUE(raises<document_error>([] { to_length("2 ex"); }, "to_length: Unknown unit in the length: ex."));
    EXPECT_TRUE(raises<document_error>([] { to_length("4q"); }, "to_length: Unknown unit in the length: q."));
}

// Font size 10, root font size 16, viewport 200 x 100: the diagonal
// reference is sqrt((200^2 + 100^2) / 2) = sqrt(25000).
TEST(to_length, resolves_font_and_viewport_relative_units_against_the_basis)
{
    // The four values differ from one another, so a unit resolved against the wrong one gives a
    // visibly wrong result.
    length_basis basis;
    basis.font_size = 10;
    basis.root_font_size = 16;
    basis.viewport_width = 200;
    basis.viewport_height = 100;
    // ex and ch both count as half the font size: 2 ex is 10, 3ch is 15. The axis matters to
    // percentages only: 10vw is 20 even on the vertical axis. 10% on the other axis is a tenth of
    // the diagonal, about 15.81.
    const struct {
        const char* text;
        length_axis axis;
        double expected;
    } cases[] = {
        {"2em", length_axis::other, 20},
        {"2 ex", length_axis::other, 10},
        {"1.5rem", length_axis::other, 24},
        {"3ch", length_axis::other, 15},
        {"10vw", length_axis::vertical, 20},
        {"10vh", length_axis::horizontal, 10},
        {"10vmin", length_axis::other, 10},
        {"10vmax", length_axis::other, 20},
        {"4Q", length_axis::other, 3.543307},
        {"50%", length_axis::horizontal, 100},
        {"50%", length_axis::vertical, 50},
        {"10%", length_axis::other, 0.1 * std::sqrt(25000.0)},
        {"150%", length_axis::font, 15},
        {"1in", length_axis::other, 90},
        {"12pxx", length_axis::other, 12},
        {"7", length_axis::other, 7},
        {"", length_axis::other, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(to_length(c.text, basis, c.axis), c.expected, 1e-5) << c.text;
    // The quarter millimetre is a capital Q; the small letter stays unknown here too, although 4Q
    // is read above.
    EXPECT_TRUE(raises<document_error>([&] { to_length("4q", basis, length_axis::other); },
                                       "to_length: Unknown unit in the length: q."));
    EXPECT_TRUE(raises<document_error>([&] { to_length("em", basis, length_axis::other); },
                                       "to_length: Bad SVG syntax - attribute has no value"));
}

TEST(to_fraction, reads_a_number_or_a_percentage)
{
    // The "%" must follow the digits directly. After a blank it is ignored, so "50 %" is 50 and
    // not 0.5.
    EXPECT_EQ(to_fraction("50%"), 0.5);
    EXPECT_EQ(to_fraction(" 0.25"), 0.25);
    EXPECT_EQ(to_fraction("2"), 2.0);
    EXPECT_EQ(to_fraction("50 %"), 50.0); // the sign belongs to the number
    EXPECT_EQ(to_fraction("x"), 0.0);
}

TEST(to_number, reads_the_leading_number_after_blanks)
{
    EXPECT_EQ(to_number("  2.5"), 2.5);
    EXPECT_EQ(to_number("-1e3x"), -1000.0);
    EXPECT_EQ(to_number("1.5.5"), 1.5);
    EXPECT_EQ(to_number("abc"), 0.0);
    EXPECT_EQ(to_number(""), 0.0);
    // Out of range does not raise: too large gives infinity and too small gives zero. An exponent
    // of twenty digits behaves the same way and does not wrap round.
    EXPECT_EQ(to_number("1e999"), HUGE_VAL);
    EXPECT_EQ(to_number("1e-999"), 0.0);
    EXPECT_EQ(to_number("1e99999999999999999999"), HUGE_VAL);
    EXPECT_EQ(to_number("-1e-99999999999999999999"), -0.0);
}

std::vector<std::string> items(const char* text, char separator, std::size_t buffer_size)
{
    std::vector<std::string> out;
    // Filled with 'x' so that an item written without its terminator would show up in the result.
    std::vector<char> buffer(buffer_size, 'x');
    const char* p = text;
    // next_item returns where to go on, and the terminator there ends the loop. The body runs
    // first, so even an empty text gives one item.
    do {
        p = next_item(p, separator, buffer.data(), buffer.size());
        out.emplace_back(buffer.data());
    } while (*p);
    return out;
}

TEST(next_item, splits_a_list_without_its_white_space)
{
    EXPECT_EQ(items("1, 2,3", ',', 16), (std::vector<std::string>{"1", "2", "3"}));
    // White space is removed inside an item too, which joins "1 0" into "10".
    EXPECT_EQ(items(" 1 0 ;\t2", ';', 16), (std::vector<std::string>{"10", "2"}));
    // An item longer than the buffer keeps its head; the tail is skipped.
    EXPECT_EQ(items("12345,6", ',', 3), (std::vector<std::string>{"12", "6"}));
}

TEST(strip_spaces, copies_the_text_without_white_space_when_it_fits)
{
    char buffer[8];
    EXPECT_STREQ(strip_spaces(" 1, 2 ", buffer, sizeof buffer), "1,2");
    EXPECT_STREQ(strip_spaces("1234567", buffer, sizeof buffer), "1234567");
    // Eight characters and the terminator would not fit in eight bytes.
    EXPECT_EQ(strip_spaces("12345678", buffer, sizeof buffer), nullptr);
    // The length is measured before the blanks are removed: these eight characters are refused
    // although the four digits alone would fit.
    EXPECT_EQ(strip_spaces("1 3 5 7 ", buffer, sizeof buffer), nullptr);
}

TEST(strip_list_spaces, turns_white_space_between_items_into_commas)
{
    // A run of white space becomes one comma, and none is added next to a comma already there. Two
    // written commas both stay, so an empty item between them is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"5 3", "5,3"},       {"5, 3", "5,3"},   {" 5 ,3 ", "5,3"},
        {"5\t\n 3  2", "5,3,2"}, {"5,,3", "5,,3"}, {"", ""},
    };
    char buffer[16];
    for (const auto& [text, expected] : cases) EXPECT_STREQ(strip_list_spaces(text, buffer, sizeof buffer), expected) << text;
    // The sixteen characters and a terminator exceed the buffer, so the text is refused by its own
    // length, before the trailing blank is dropped.
    EXPECT_EQ(strip_list_spaces("1 2 3 4 5 6 7 8 ", buffer, sizeof buffer), nullptr);
}

} // namespace
} // namespace dorlin
