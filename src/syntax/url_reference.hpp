// The reference inside a CSS "url(...)": the text between the parentheses
// without the white space around it and without one pair of quotes, as CSS
// writes it either way: url(#a), url( #a ), url('#a') and url("#a") all
// name "#a". Inside quotes a ")" is part of the reference; a backslash
// escapes the character after it, or gives the character of up to six
// hexadecimal digits after it (and one white space that ends them), as in
// any CSS text: url(a\)b), url("a)b") and url('a\29 b') name "a)b".
#pragma once

#include <string>

namespace dorlin {

// When `text` (after white space) starts with "url(", sets `reference` to
// what it names and returns the text after the closing parenthesis (the
// end of the text when there is none); null for any other text.
const char* read_url_reference(const char* text, std::string& reference);

// Reads what the url names from `text`, which starts just after "url(";
// returns its closing parenthesis, null when the text ends first (what was
// read is the reference then). A quoted reference followed by anything but
// white space before the parenthesis names nothing: `reference` is empty.
const char* read_url_contents(const char* text, std::string& reference);

} // namespace dorlin
