// Numbers, lengths and units. Lengths come back in user units at 90 pixels
// per inch. Every reader takes "." as the decimal separator whatever the
// process locale says.
#pragma once

#include <cstddef>

namespace dorlin {

// A length in user units. When `relative` is given, a percentage is
// accepted, returned as a fraction and flagged; without it a percentage is
// an error. Raises svg::exception on bad syntax or an unknown unit.
double to_length(const char* text, bool* relative = nullptr);

// The longest leading decimal number after leading blanks; 0 when there is none.
double to_number(const char* text);

// Copies the item up to `separator` (or the end) into `buffer` without its
// white space, at most buffer_size - 1 characters, and returns the position
// after the separator (or the end of the text).
const char* next_item(const char* text, char separator, char* buffer, std::size_t buffer_size);

// The text without its white space, when it has at most buffer_size
// characters; null otherwise.
char* strip_spaces(const char* text, char* buffer, std::size_t buffer_size);

// A comma-separated list without its white space, as strip_spaces, except
// that white space alone between two items becomes a comma: "5 3", "5, 3"
// and "5,3" all give "5,3".
char* strip_list_spaces(const char* text, char* buffer, std::size_t buffer_size);

} // namespace dorlin
