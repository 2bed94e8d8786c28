#include "syntax/url_reference.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dorlin {
namespace {

TEST(read_url_reference, reads_quotes_and_escapes_as_css_text_does)
{
    const struct {
        const char* text;
        const char* reference;
        const char* after;
    } cases[] = {
        {"url(#a)", "#a", ""},
        {"  url( #a )  red", "#a", "  red"},
        {"url('#a')", "#a", ""},
        {"url(\"#a\")", "#a", ""},
        {"url( '#a' ) blue", "#a", " blue"},
        {"url('')", "", ""},
        // Inside quotes a parenthesis is part of the reference.
        {"url(\"a)b.svg#x\") blue", "a)b.svg#x", " blue"},
        {"url('#a)') red", "#a)", " red"},
        {"url(\"#a(\") red", "#a(", " red"},
        {"url('#a\"b)')", "#a\"b)", ""},
        // A backslash escapes the character after it, quoted or not.
        {"url(a\\)b) red", "a)b", " red"},
        {"url(\"a\\\"b\") x", "a\"b", " x"},
        {"url('a\\'b')", "a'b", ""},
        {"url(a\\\\) b", "a\\", " b"},
        // Up to six hexadecimal digits give a character (0x29 is ")",
        // 0x41 "A", 0xE9 "e acute", in UTF-8 C3 A9), and one white space
        // after them ends them (so "42" after six is text); no character is
        // zero.
        {"url('a\\29 b')", "a)b", ""},
        {"url(\\41 x)", "Ax", ""},
        {"url(\\00004142)", "A42", ""},
        {"url('\\e9')", "\xC3\xA9", ""},
        {"url('\\0')", "\xEF\xBF\xBD", ""},
        // Before a line end the backslash continues the text.
        {"url('a\\\nb')", "ab", ""},
        // White space around an unquoted reference goes, an escaped one
        // stays.
        {"url(a\\ )", "a ", ""},
        {"url(\t#a \n)", "#a", ""},
        // Quotes followed by more than white space name nothing; the
        // parenthesis after the rest still closes.
        {"url(\"#a\" b) red", "", " red"},
        {"url('#a' ')') red", "", " red"},
        // A parenthesis opened in that rest closes there first.
        {"url(\"#a\" f(x)) red", "", " red"},
        {"url('#a' (')' \\))) red", "", " red"},
        // The text may end first.
        {"url(#a", "#a", ""},
        {"url(\"#a) red", "#a) red", ""},
        {"url('#a\\", "#a", ""},
        // Unquoted, a backslash at the end escapes the end: U+FFFD.
        {"url(#a\\", "#a\xEF\xBF\xBD", ""},
    };
    for (const auto& c : cases) {
        std::string reference = "unread";
        const char* after = read_url_reference(c.text, reference);
        ASSERT_NE(after, nullptr) << c.text;
        EXPECT_EQ(reference, c.reference) << c.text;
        EXPECT_EQ(std::string(after), c.after) << c.text;
    }
}

TEST(read_url_reference, other_text_is_no_url)
{
    for (const char* text : {"", "#a", "red", "url", "url #a", "URL(#a)", "uri(#a)", "x url(#a)"}) {
        std::string reference = "unread";
        EXPECT_EQ(read_url_reference(text, reference), nullptr) << text;
        EXPECT_EQ(reference, "unread") << text;
    }
}

} // namespace
} // namespace dorlin
