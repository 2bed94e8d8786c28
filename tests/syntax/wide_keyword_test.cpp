#include "syntax/wide_keyword.hpp"

#include <gtest/gtest.h>

namespace dorlin {
namespace {

TEST(read_wide_keyword, each_spelling_takes_the_words_it_says)
{
    using k = wide_keyword;
    using s = keyword_spelling;
    const struct {
        const char* text;
        keyword_spelling spelling;
        wide_keyword expected;
    } cases[] = {
        // As CSS reads a keyword: white space around it, any letter case.
        {"inherit", s::css, k::inherit},
        {"initial", s::css, k::initial},
        {"unset", s::css, k::unset},
        {" \t\nInHeRiT\r\f ", s::css, k::inherit},
        {"INITIAL", s::css, k::initial},
        {"Unset ", s::css, k::unset},
        {"inherits", s::css, k::none},
        {"inher it", s::css, k::none},
        {"unse", s::css, k::none},
        {"", s::css, k::none},
        {"   ", s::css, k::none},
        // Only ASCII letters change case: a dotless i is no "i".
        {"\xC4\xB1nherit", s::css, k::none},
        // White space around, lower case only.
        {"\tinherit\n", s::lower_case, k::inherit},
        {"Inherit", s::lower_case, k::none},
        {" unset ", s::lower_case, k::unset},
        // Spaces only.
        {"  inherit  ", s::spaced_lower_case, k::inherit},
        {"\tinherit", s::spaced_lower_case, k::none},
        {"inherit\n", s::spaced_lower_case, k::none},
        {"INHERIT", s::spaced_lower_case, k::none},
        // The word alone.
        {"inherit", s::bare, k::inherit},
        {"initial", s::bare, k::initial},
        {" inherit", s::bare, k::none},
        {"inherit ", s::bare, k::none},
        {"Inherit", s::bare, k::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_wide_keyword(c.text, c.spelling), c.expected) << '"' << c.text << "\" " << int(c.spelling);
}

} // namespace
} // namespace dorlin
