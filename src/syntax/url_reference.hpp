// The reference inside a CSS "url(...)": the text between the parentheses
// without the white space around it and without one pair of quotes, as CSS
// writes it either way: url(#a), url( #a ), url('#a') and url("#a") all
// name "#a".
#pragma once

#include <string>

namespace dorlin {

// When `text` (after white space) starts with "url(", sets `reference` to
// what it names and returns the text after the closing parenthesis (the
// end of the text when there is none); null for any other text.
const char* read_url_reference(const char* text, std::string& reference);

} // namespace dorlin
