// One selector of a style sheet, read into the parts element matching
// needs: compound selectors from left to right, each with the combinator
// that joins it to the one before. A selector holding anything the engine
// can't match (pseudo-elements, other pseudo-classes, namespaces, escapes)
// reads as unknown, so its whole rule can be dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorlin {

enum class css_combinator { none, descendant, child, next_sibling, later_sibling };

enum class css_attribute_test { present, equals, word, prefix, suffix, contains };

struct css_attribute_condition {
    std::string name;
    css_attribute_test test = css_attribute_test::present;
    std::string value;
};

struct css_compound {
    css_combinator combinator = css_combinator::none; // to the compound before
    std::string tag;                                  // empty for any element
    std::vector<std::string> ids;
    std::vector<std::string> classes;
    std::vector<css_attribute_condition> attributes;
    bool first_child = false;
};

// Ordered as CSS orders selectors: ids, then classes, attributes and
// pseudo-classes, then element types.
struct css_specificity {
    int ids = 0;
    int classes = 0;
    int types = 0;
    friend auto operator<=>(const css_specificity&, const css_specificity&) = default;
};

struct css_selector {
    std::vector<css_compound> compounds; // left to right
    css_specificity specificity() const;
};

// Reads one selector (no commas); false when it holds anything unknown or
// is empty.
bool read_css_selector(std::string_view text, css_selector& out);

// Reads a comma-separated list; false when any member is unknown, in which
// case the rule it heads is dropped whole.
bool read_css_selector_list(std::string_view text, std::vector<css_selector>& out);

} // namespace dorlin
