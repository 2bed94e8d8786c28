// The text of a style sheet read into rules: selector lists with their
// declarations, in source order. Comments are dropped; at-rules and rules
// whose selectors aren't all known are skipped; a brace, comment or string
// that never closes ends the sheet where it opens, keeping the rules before
// it. Reading is one pass over the text.
#pragma once

#include "syntax/css_selector.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace dorlin {

struct css_declaration {
    std::string name; // lower case
    std::string value;
    bool important = false;
};

struct css_rule {
    std::vector<css_selector> selectors;
    std::vector<css_declaration> declarations;
};

// Raises document_error, as the style attribute does, for a declaration
// name longer than 64 or a value longer than 256 characters.
std::vector<css_rule> read_css_sheet(std::string_view text);

// Takes a trailing "!important" (any case, blanks allowed) off a value;
// true when there was one.
bool css_take_important(std::string_view& value);

// The declarations of one block ("a: b; c: d !important"), importance
// markers taken off the values.
std::vector<css_declaration> read_css_declarations(std::string_view text);

} // namespace dorlin
