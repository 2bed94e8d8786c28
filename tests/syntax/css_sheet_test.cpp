/*
 * Checks the style sheet reader from single selectors up to whole sheets. Selector texts go
 * through read_css_selector and are judged by their compounds, combinators and specificity; sheets
 * go through read_css_sheet and are reduced by rule_heads to short strings that are easy to
 * compare. Two kinds of bad input are kept apart: a selector that cannot be matched makes the
 * reader return false or drops its rule quietly, while a name or value over its length limit
 * raises document_error.
 */
#include "syntax/css_sheet_reader.hpp"

#include "support/base/raises.hpp"
#include "base/exception.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorlin {
namespace {

using testing::raises;

// EXPECT_TRUE records a failure but does not return, so after an unreadable text the result is
// only what the selector happens to hold.
css_specificity specificity_of(const char* text)
{
    css_selector s;
    EXPECT_TRUE(read_css_selector(text, s)) << text;
    return s.specificity();
}

// Counted by hand as CSS counts: ids; classes, attributes and
// pseudo-classes; element types (the universal selector counts nothing).
TEST(css_selector, specificity_counts_ids_classes_and_types)
{
    // For "g > rect.a:first-child" the types g and rect count 2, the class and the pseudo-class
    // count 2 in the middle, and there is no id: {0, 2, 2}. Combinators add nothing.
    struct {
        const char* selector;
        css_specificity expected;
    } cases[] = {
        {"*", {0, 0, 0}},
        {"rect", {0, 0, 1}},
        {".a", {0, 1, 0}},
        {"#x", {1, 0, 0}},
        {"[fill]", {0, 1, 0}},
        {"*.a", {0, 1, 0}},
        {"g > rect.a:first-child", {0, 2, 2}},
        {"g rect + circle ~ path", {0, 0, 4}},
        {"#a.b c", {1, 1, 1}},
        {"svg #a #b .c[d=\"e\"]", {2, 2, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(specificity_of(c.selector), c.expected) << c.selector;
    // The counts compare from left to right without carrying, so nine classes and nine types still
    // rank below a single id.
    EXPECT_LT(css_specificity({0, 9, 9}), css_specificity({1, 0, 0}));
    EXPECT_LT(css_specificity({0, 0, 9}), css_specificity({0, 1, 0}));
}

TEST(css_selector, reads_compounds_and_combinators_from_left_to_right)
{
    css_selector s;
    ASSERT_TRUE(read_css_selector(" g.a  >  rect#r[k~='v w'] + circle ~ path  text ", s));
    ASSERT_EQ(s.compounds.size(), 5u);
    EXPECT_EQ(s.compounds[0].tag, "g");
    EXPECT_EQ(s.compounds[0].classes, std::vector<std::string>{"a"});
    // A combinator is stored on the compound to its right: the ">" between g and rect belongs to
    // compounds[1].
    EXPECT_EQ(s.compounds[1].combinator, css_combinator::child);
    EXPECT_EQ(s.compounds[1].ids, std::vector<std::string>{"r"});
    ASSERT_EQ(s.compounds[1].attributes.size(), 1u);
    EXPECT_EQ(s.compounds[1].attributes[0].test, css_attribute_test::word);
    // The blank inside the quotes is part of the value and does not split the selector.
    EXPECT_EQ(s.compounds[1].attributes[0].value, "v w");
    EXPECT_EQ(s.compounds[2].combinator, css_combinator::next_sibling);
    EXPECT_EQ(s.compounds[3].combinator, css_combinator::later_sibling);
    EXPECT_EQ(s.compounds[4].combinator, css_combinator::descendant);
    EXPECT_EQ(s.compounds[4].tag, "text");
}

TEST(css_selector, selectors_the_engine_cannot_match_are_unknown)
{
    // Besides unsupported syntax, this holds broken texts: an empty selector, a combinator with
    // nothing on one side, a "." or "#" without a name, and a string that is not closed.
    const char* unknown[] = {"a:hover",   "a::before", "svg|rect", "a:not(b)", "[a|=b]", "[a=b i]",
                             "",          "  ",        "a >",      "> a",      "a..b",   "#",
                             "[a=\"b]",   "a\\:b",     "a:nth-child(2)"};
    for (const char* text : unknown) {
        css_selector s;
        EXPECT_FALSE(read_css_selector(text, s)) << text;
    }
    std::vector<css_selector> list;
    EXPECT_TRUE(read_css_selector_list("rect, .a , #b", list));
    EXPECT_EQ(list.size(), 3u);
    // One unreadable selector fails the whole list, and so does a trailing comma, which leaves an
    // empty selector behind it.
    EXPECT_FALSE(read_css_selector_list("rect, a:hover", list));
    EXPECT_FALSE(read_css_selector_list("rect,", list));
}

// The selectors of the rules read, as written, each list joined by "|".
std::vector<std::string> rule_heads(const std::string& sheet)
{
    std::vector<std::string> heads;
    for (const css_rule& r : read_css_sheet(sheet)) {
        std::string head;
        for (const css_selector& s : r.selectors) {
            // Only the last compound is shown, with its first id and first class, so ".a, #b"
            // becomes ".a|#b". back() needs a selector with at least one compound.
            const css_compound& c = s.compounds.back();
            head += (head.empty() ? "" : "|") + c.tag + (c.ids.empty() ? "" : "#" + c.ids[0]) +
                    (c.classes.empty() ? "" : "." + c.classes[0]);
        }
        heads.push_back(head);
    }
    return heads;
}

TEST(css_sheet, skips_at_rules_unknown_selectors_and_whatever_never_closes)
{
    using heads = std::vector<std::string>;
    // An unknown selector in a list drops the whole rule, so "rect:hover, circle" loses circle
    // too. The marks "<!--" and "-->" are passed over and the rule between them is still read.
    // Where a sheet breaks off, the rules completed before that point are kept.
    struct {
        const char* sheet;
        heads expected;
    } cases[] = {
        {"rect{fill:red} .a, #b {fill:blue}", {"rect", ".a|#b"}},
        {"@import url(x.css); rect{fill:red}", {"rect"}},
        {"@media print { rect { fill: blue } } circle{fill:red}", {"circle"}},
        {"@font-face { font-family: x } @charset \"utf-8\"; path{}", {"path"}},
        {"rect:hover, circle{fill:red} path{fill:blue}", {"path"}},
        {"/* rect{fill:red} */ circle{fill:red}", {"circle"}},
        {"<!-- rect{fill:red} -->", {"rect"}},
        // unbalanced braces skip the rest of the sheet
        {"rect{fill:red} circle{fill:blue", {"rect"}},
        {"rect{fill:red} } circle{fill:blue}", {"rect"}},
        {"rect{fill:red} circle", {"rect"}},
        // a comment or string that never ends, the same
        {"rect{fill:red} /* circle{fill:blue}", {"rect"}},
        {"rect{fill:red} circle{font-family:'a} path{fill:red}", {"rect"}},
        // braces and comment marks inside strings are text
        {"rect{font-family:\"}/*\"} circle{fill:red}", {"rect", "circle"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rule_heads(c.sheet), c.expected) << c.sheet;
}

TEST(css_sheet, declarations_lose_their_importance_marker_and_blanks)
{
    // Six pieces lie between the semicolons that count, plus the one in quotes that does not: the
    // empty piece and the "x" without a colon are dropped, leaving four. Names come out in lower
    // case, and the marker is recognised in any case and with a blank after the "!".
    const std::vector<css_declaration> d =
        read_css_declarations(" fill : red !important; Stroke-Width:2;;stroke:blue ! IMPORTANT ; font-family: 'a;b' ; x ");
    ASSERT_EQ(d.size(), 4u);
    const struct {
        const char* name;
        const char* value;
        bool important;
    } expected[] = {{"fill", "red", true}, {"stroke-width", "2", false}, {"stroke", "blue", true},
                    {"font-family", "'a;b'", false}};
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].name, expected[i].name) << i;
        EXPECT_EQ(d[i].value, expected[i].value) << i;
        EXPECT_EQ(d[i].important, expected[i].important) << i;
    }
}

TEST(css_sheet, names_and_values_have_the_style_attribute_bounds)
{
    const std::string name64(64, 'n');
    const std::string value256(256, 'v');
    // Both limits are inclusive: 64 and 256 characters pass, while 65 and 257 in the calls below
    // raise.
    EXPECT_EQ(read_css_declarations(name64 + ":" + value256)[0].value.size(), 256u);
    EXPECT_TRUE(raises<document_error>([&] { read_css_sheet("a{" + name64 + "n:1}"); },
                       "parse_style: Too long element - max. 64 characters"));
    EXPECT_TRUE(raises<document_error>([&] { read_css_sheet("a{b:" + value256 + "v}"); },
                       "parse_style: Too long element - max. 256 characters"));
}

} // namespace
} // namespace dorlin
