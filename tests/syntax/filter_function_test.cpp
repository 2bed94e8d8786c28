// The "filter" list: each entry's kind and arguments as the functions'
// grammar reads them, and the lists that are no declaration at all.
#include "syntax/filter_function_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dorlin;
using kind = filter_function_kind;

TEST(read_filter_list, reads_each_function_with_its_defaults_and_units)
{
    // A font size of 10 makes the em rows easy to follow: 0.5em is 5 and 1em is 10.
    length_basis basis;
    basis.font_size = 10.0;
    struct row {
        const char* text;
        kind k;
        // The meaning of amount depends on the kind: a factor for the colour functions, degrees
        // for hue-rotate, and the radius for blur(). The blur field is the radius of a drop-shadow
        // only.
        double amount, dx, dy, blur;
    };
    // Angles are turned into degrees: 0.5turn is 180, and 100grad is 90 as 400 make a circle. In
    // the drop-shadow rows 4pt is 4 * 1.25 = 5. Empty parentheses mean 1 for grayscale and
    // contrast but 0 for hue-rotate and blur.
    const row rows[] = {
        {"grayscale()", kind::grayscale, 1, 0, 0, 0},
        {"grayscale(0.25)", kind::grayscale, 0.25, 0, 0, 0},
        {"GrayScale(40%)", kind::grayscale, 0.4, 0, 0, 0},
        // Amounts past 100 % are 100 % for the functions that stop there.
        {"grayscale(2)", kind::grayscale, 1, 0, 0, 0},
        {"sepia(150%)", kind::sepia, 1, 0, 0, 0},
        {"invert(3)", kind::invert, 1, 0, 0, 0},
        {"opacity(1.5)", kind::opacity, 1, 0, 0, 0},
        {"opacity(0)", kind::opacity, 0, 0, 0, 0},
        {"saturate(250%)", kind::saturate, 2.5, 0, 0, 0},
        {"brightness(3)", kind::brightness, 3, 0, 0, 0},
        {"contrast()", kind::contrast, 1, 0, 0, 0},
        {"hue-rotate()", kind::hue_rotate, 0, 0, 0, 0},
        {"hue-rotate(0)", kind::hue_rotate, 0, 0, 0, 0},
        {"hue-rotate(-90deg)", kind::hue_rotate, -90, 0, 0, 0},
        {"hue-rotate(0.5turn)", kind::hue_rotate, 180, 0, 0, 0},
        {"hue-rotate(100grad)", kind::hue_rotate, 90, 0, 0, 0},
        {"hue-rotate(3.14159265358979323846rad)", kind::hue_rotate, 180, 0, 0, 0},
        {"HUE-ROTATE(90DEG)", kind::hue_rotate, 90, 0, 0, 0},
        {"Blur(2PX)", kind::blur, 2, 0, 0, 0},
        {"blur()", kind::blur, 0, 0, 0, 0},
        {"blur( 2px )", kind::blur, 2, 0, 0, 0},
        // 90 user units an inch: 1in = 90, 1mm = 90 / 25.4, 1pt = 1.25.
        {"blur(1in)", kind::blur, 90, 0, 0, 0},
        {"blur(2.54mm)", kind::blur, 9, 0, 0, 0},
        {"blur(0.5em)", kind::blur, 5, 0, 0, 0},
        {"blur(3)", kind::blur, 3, 0, 0, 0},
        {"drop-shadow(3px 4px)", kind::drop_shadow, 0, 3, 4, 0},
        {"drop-shadow(-3px 4pt 5px)", kind::drop_shadow, 0, -3, 5, 5},
        {"drop-shadow(red 1px 2px 3px)", kind::drop_shadow, 0, 1, 2, 3},
        {"drop-shadow(1em 2px rgb(0, 0, 255))", kind::drop_shadow, 0, 10, 2, 0},
    };
    for (const row& r : rows) {
        std::vector<filter_function> list;
        ASSERT_TRUE(read_filter_list(r.text, basis, list)) << r.text;
        ASSERT_EQ(list.size(), 1u) << r.text;
        const filter_function& f = list[0];
        EXPECT_EQ(f.kind, r.k) << r.text;
        // Compared with a tolerance because values such as 40% or an angle in radians have no
        // exact binary form.
        EXPECT_NEAR(f.amount, r.amount, 1e-6) << r.text;
        EXPECT_NEAR(f.dx, r.dx, 1e-6) << r.text;
        EXPECT_NEAR(f.dy, r.dy, 1e-6) << r.text;
        EXPECT_NEAR(f.blur, r.blur, 1e-6) << r.text;
    }
}

TEST(read_filter_list, a_shadow_takes_its_colour_before_or_after_the_lengths_else_the_current_one)
{
    const length_basis basis;
    struct row {
        const char* text;
        // True where the shadow has no colour of its own, either because none was written or
        // because currentColor was.
        bool current;
        rgba8 colour;
    };
    const row rows[] = {
        {"drop-shadow(1px 1px)", true, rgba8(0, 0, 0, 255)},
        {"drop-shadow(currentColor 1px 1px)", true, rgba8(0, 0, 0, 255)},
        {"drop-shadow(red 1px 1px)", false, rgba8(255, 0, 0, 255)},
        {"drop-shadow(1px 1px 2px #00ff0080)", false, rgba8(0, 255, 0, 128)},
        {"drop-shadow(1px 1px rgba(0, 0, 255, 0.5))", false, rgba8(0, 0, 255, 128)},
    };
    for (const row& r : rows) {
        std::vector<filter_function> list;
        ASSERT_TRUE(read_filter_list(r.text, basis, list)) << r.text;
        EXPECT_EQ(list[0].current_colour, r.current) << r.text;
        // When the current colour is to be used, the stored colour is not checked; the black in
        // those rows only fills the column.
        if (!r.current) {
            EXPECT_EQ(list[0].colour.r, r.colour.r) << r.text;
            EXPECT_EQ(list[0].colour.g, r.colour.g) << r.text;
            EXPECT_EQ(list[0].colour.b, r.colour.b) << r.text;
            // Alpha may differ by one step, since 0.5 lies at 127.5, between two bytes.
            EXPECT_NEAR(list[0].colour.a, r.colour.a, 1) << r.text;
        }
    }
}

TEST(read_filter_list, reads_lists_of_functions_and_references_in_order)
{
    const length_basis basis;
    std::vector<filter_function> list;
    // No blank is needed between two functions, as ")grayscale" shows. Blanks and quotes around a
    // url are not part of the reference, so "url( 'b' )" yields "b".
    ASSERT_TRUE(read_filter_list(" url(#a) blur(1px)grayscale(50%)  url( 'b' ) invert() ", basis, list));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].kind, kind::reference);
    EXPECT_EQ(list[0].reference, "#a");
    EXPECT_EQ(list[1].kind, kind::blur);
    EXPECT_EQ(list[2].kind, kind::grayscale);
    EXPECT_EQ(list[3].kind, kind::reference);
    EXPECT_EQ(list[3].reference, "b");
    EXPECT_EQ(list[4].kind, kind::invert);
}

TEST(read_filter_list, a_parenthesis_quoted_or_escaped_in_a_url_leaves_the_next_function_whole)
{
    const length_basis basis;
    std::vector<filter_function> list;
    // The reader sees URL("#c\")"): the backslash keeps the quote from ending the string, so the
    // first ")" is still text and the second one closes the function.
    ASSERT_TRUE(read_filter_list("url('#a)b') blur(2) URL(\"#c\\\")\") sepia(0.5)", basis, list));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].reference, "#a)b");
    EXPECT_EQ(list[1].kind, kind::blur);
    EXPECT_EQ(list[1].amount, 2.0);
    EXPECT_EQ(list[2].kind, kind::reference);
    EXPECT_EQ(list[2].reference, "#c\")");
    EXPECT_EQ(list[3].kind, kind::sepia);
    EXPECT_EQ(list[3].amount, 0.5);
    // The string opened before "#a" never ends and takes in the rest of the text, so blur(2) is
    // not found either.
    EXPECT_FALSE(read_filter_list("url('#a) blur(2)", basis, list));
}

// No function but url() takes a string, and an escaped character is part
// of the word it stands in (a ")" so escaped closes nothing): a function
// whose arguments hold a quote or a backslash is no filter function, and
// the list is unreadable, however the colour reader would take the rest.
// Escapes inside a url() are its own.
TEST(read_filter_list, a_quote_or_an_escape_in_a_function_makes_the_list_unreadable)
{
    const length_basis basis;
    const struct {
        const char* text;
        std::size_t entries; // 0: unreadable
    } cases[] = {
        {"drop-shadow(1px 1px rgb(1,2,3)\\) blur(1px)", 0},
        {"drop-shadow(1px 1px rgb(1,2,3\\)) blur(1px)", 0},
        {"drop-shadow(1px 1px rgb(1 2 3 / '))')) blur(1px)", 0},
        {"drop-shadow(1px 1px rgb(1 2 3 / \\')) blur(1px)", 0},
        {"blur(1px) drop-shadow(\"red\" 1px 1px) sepia(1)", 0},
        {"blur(1px) sepia(1\\", 0},
        {"drop-shadow(1px 1px rgb(1,2,3)) url(#a\\29) url('#b\\'') blur(1px)", 4},
    };
    for (const auto& c : cases) {
        std::vector<filter_function> list;
        // The list is new in each pass, so an unreadable text must leave it with no entries, even
        // where blur(1px) could be read before the bad function.
        EXPECT_EQ(read_filter_list(c.text, basis, list), c.entries > 0) << c.text;
        EXPECT_EQ(list.size(), c.entries) << c.text;
    }
    std::vector<filter_function> list;
    ASSERT_TRUE(read_filter_list("url(#a\\29) url('#b\\'')", basis, list));
    ASSERT_EQ(list.size(), 2u);
    // "\\29" is the escape for the character with hex code 29, a ")". It goes into the reference,
    // and the plain ")" after it closes the url.
    EXPECT_EQ(list[0].reference, "#a)");
    EXPECT_EQ(list[1].reference, "#b'");
}

TEST(read_filter_list, an_unreadable_entry_makes_the_whole_list_unreadable)
{
    const length_basis basis;
    // The functions that clamp amounts above 100% refuse negative ones. An angle needs its unit
    // unless it is 0, so hue-rotate(90) fails here while hue-rotate(0) is read above. "none" is
    // refused even when it stands alone, as are a blank before the parenthesis and a comma between
    // functions.
    const char* const lists[] = {
        "",
        "   ",
        "none",
        "blur(2px) none",
        "grayscale(-0.5)",
        "sepia(-10%)",
        "saturate(-1)",
        "brightness(-1)",
        "contrast(-50%)",
        "invert(-1)",
        "opacity(-0.1)",
        "opacity(1px)",
        "grayscale(1 2)",
        "grayscale(0.5, 0.5)",
        "hue-rotate(90)",
        "hue-rotate(90px)",
        "hue-rotate(10%)",
        "blur(-1px)",
        "blur(10%)",
        "blur(1px 2px)",
        "blur(1furlong)",
        "drop-shadow()",
        "drop-shadow(1px)",
        "drop-shadow(1px 2px 3px 4px)",
        "drop-shadow(1px 2px -3px)",
        "drop-shadow(1px red 2px)",
        "drop-shadow(red blue 1px 2px)",
        "drop-shadow(nocolour 1px 2px)",
        "drop-shadow(1px 2px 3%)",
        "blur (2px)",
        "blur(2px),grayscale()",
        "blur(2px) grayscale(",
        "swirl(2)",
        "url()",
        "grayscale() url(#a) 5",
    };
    for (const char* text : lists) {
        // The list goes in with one sepia entry, which must still be there afterwards: a failed
        // read leaves the caller's list as it was, even if earlier entries were readable.
        std::vector<filter_function> list(1);
        list[0].kind = kind::sepia;
        EXPECT_FALSE(read_filter_list(text, basis, list)) << text;
        ASSERT_EQ(list.size(), 1u) << text;
        EXPECT_EQ(list[0].kind, kind::sepia) << text;
    }
}

TEST(read_filter_list, holds_up_to_256_entries)
{
    const length_basis basis;
    std::string text;
    // References and functions alternate, so both kinds count towards the limit. The blank after
    // each entry also separates the one appended below.
    for (int k = 0; k < 256; ++k) text += k % 2 ? "invert() " : "url(#a) ";
    std::vector<filter_function> list;
    ASSERT_TRUE(read_filter_list(text.c_str(), basis, list));
    EXPECT_EQ(list.size(), 256u);
    text += "invert()";
    EXPECT_FALSE(read_filter_list(text.c_str(), basis, list));
    // These are the entries of the first read: the text with 257 is refused as a whole, not cut to
    // the limit.
    EXPECT_EQ(list.size(), 256u);
}

} // namespace
