/*
 * Checks how style_reader splits a style attribute into name and value pairs. The helpers run
 * parse_style with a callback that records each pair, so a test compares whole lists, order
 * included. Declarations reach the callback while the text is still being read, which is why pairs
 * before an error have already been seen. Font family, weight and style take another path: the
 * reader keeps them itself until they are cleared, so tests of them must hold on to one reader.
 */
#include "syntax/style_reader.hpp"

#include "support/base/raises.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dorlin {
namespace {

using testing::raises;
using declarations = std::vector<std::pair<std::string, std::string>>;

// Copies each name and value into strings inside the callback, so the list does not depend on how
// long the reader's pointers stay good. The caller keeps the reader and can ask it for the font
// parts afterwards.
declarations applied(style_reader& reader, const std::string& style)
{
    declarations out;
    reader.parse_style(style.c_str(), [&](const char* name, const char* value) { out.emplace_back(name, value); });
    return out;
}

// Uses a new reader for each text, so no font parts carry over. They are lost on return, which
// makes this form fit only for what the callback receives.
declarations applied(const std::string& style)
{
    style_reader reader;
    return applied(reader, style);
}

TEST(parse_style, hands_each_declaration_on_in_order)
{
    struct style_case {
        const char* style;
        declarations expected;
    };
    // An empty declaration between two semicolons is handed on as a pair of empty strings, while a
    // single trailing semicolon adds nothing. Only the first colon separates, so
    // "stroke:url(#a:b)" keeps its second one in the value.
    const style_case cases[] = {
        {"fill:red;stroke:blue", {{"fill", "red"}, {"stroke", "blue"}}},
        {"  fill :  red ;\tstroke:\nblue  ", {{"fill", "red"}, {"stroke", "blue"}}},
        {"fill:red;stroke:blue ;", {{"fill", "red"}, {"stroke", "blue"}}},
        {"fill:red;;stroke:blue", {{"fill", "red"}, {"", ""}, {"stroke", "blue"}}},
        {"opacity", {{"opacity", ""}}},
        {"stroke-dasharray: 1, 2 3", {{"stroke-dasharray", "1, 2 3"}}},
        // Nothing is interpreted: a quoted ";" ends the declaration, an
        // importance marker stays in the value.
        {"font-size:'a;b'", {{"font-size", "'a"}, {"b'", ""}}},
        {"fill: red !important", {{"fill", "red !important"}}},
        {"stroke:url(#a:b)", {{"stroke", "url(#a:b)"}}},
    };
    for (const style_case& c : cases) EXPECT_EQ(applied(c.style), c.expected) << c.style;
}

TEST(parse_style, keeps_names_to_64_and_values_to_256_characters)
{
    const std::string name64(64, 'n'), value256(256, 'v');
    // Exactly 64 and 256 characters still pass; the texts below go one over each limit.
    EXPECT_EQ(applied(name64 + ":" + value256), (declarations{{name64, value256}}));

    declarations seen;
    style_reader reader;
    // Writes to a list outside the call, as a list returned by the helper would be lost when
    // parse_style raises.
    auto record = [&](const char* name, const char* value) { seen.emplace_back(name, value); };
    EXPECT_TRUE(raises<document_error>([&] { reader.parse_style(("fill:red;" + name64 + "n:1").c_str(), record); },
                                       "parse_style: Too long element - max. 64 characters"));
    EXPECT_EQ(seen, (declarations{{"fill", "red"}})); // applied before the failure
    EXPECT_TRUE(raises<document_error>([&] { applied("fill:" + value256 + "v"); },
                                       "parse_style: Too long element - max. 256 characters"));
    // Blanks trimmed off do not count towards the limit.
    EXPECT_EQ(applied("  " + name64 + "  :  " + value256 + "  "), (declarations{{name64, value256}}));
}

TEST(parse_style, keeps_font_parts_aside)
{
    style_reader reader;
    EXPECT_EQ(applied(reader, "font-family:DejaVu Sans; fill:red; font-weight: bold; font-style:italic"),
              (declarations{{"fill", "red"}}));
    EXPECT_STREQ(reader.font_family(), "DejaVu Sans");
    EXPECT_STREQ(reader.font_weight(), "bold");
    EXPECT_STREQ(reader.font_style(), "italic");
    EXPECT_TRUE(reader.has_font_parts());

    // Longer parts are cut to what their buffers hold.
    const std::string family(100, 'f'), weight(40, 'w');
    // The same reader is used again, so the new family and weight must replace the earlier ones.
    // 100 letters come back as 63 and 40 as 31, without an error.
    EXPECT_TRUE(applied(reader, "font-family:" + family + ";font-weight:" + weight).empty());
    EXPECT_EQ(std::string(reader.font_family()), family.substr(0, 63));
    EXPECT_EQ(std::string(reader.font_weight()), weight.substr(0, 31));

    reader.clear_font_parts();
    EXPECT_FALSE(reader.has_font_parts());
    // The font size is not among the parts kept aside, so it is left to the caller as an ordinary
    // declaration.
    EXPECT_FALSE(reader.take_font_part("font-size", "12"));
}

} // namespace
} // namespace dorlin
