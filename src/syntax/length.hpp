// Numbers, lengths and units. Lengths come back in user units at 90 pixels
// per inch. Every reader takes "." as the decimal separator whatever the
// process locale says.
#pragma once

#include <cstddef>

namespace dorlin {

// What font-relative and viewport-relative lengths are measured against.
struct length_basis {
    double font_size = 72.0;      // em, ex, ch
    double root_font_size = 72.0; // rem
    double viewport_width = 0.0;  // %, vw, vmin, vmax
    double viewport_height = 0.0; // %, vh, vmin, vmax
};

// Which size of the viewport a percentage is of: horizontal lengths of its
// width, vertical of its height, others of sqrt((w^2 + h^2) / 2).
// "font": a percentage is of the basis's font size (a font size's own
// percentages are of its parent's size).
enum class length_axis { horizontal, vertical, other, font };

// sqrt((w^2 + h^2) / 2) of the basis's viewport: what a percentage of a
// length that is neither horizontal nor vertical is of.
double diagonal_measure(const length_basis& basis);

// A length in user units, with the units of to_length below and also em,
// ex (half an em), rem, ch (half an em), vw, vh, vmin, vmax, Q (a quarter
// millimetre) and percentages, resolved against the basis. Raises
// document_error as to_length does, except that every unit above is known.
double to_length(const char* text, const length_basis& basis, length_axis axis);

// The spelling of a CSS length unit as to_length above reads it, for
// `unit` in any letter case ("" for none); null for any other text.
const char* css_length_unit(const char* unit);

// A CSS length argument of a function: a number with one of the units of
// the to_length above in any letter case, or none, and nothing else; false
// for any other text, a percentage and an unknown unit included.
bool read_css_length(const char* token, const length_basis& basis, double& value);

// A length in user units. When `relative` is given, a percentage is
// accepted, returned as a fraction and flagged; without it a percentage is
// an error. Raises document_error on bad syntax or an unknown unit.
double to_length(const char* text, bool* relative = nullptr);

// A number alone, or a percentage as a fraction ("50%" is 0.5), with white
// space around it; false for any other text, a length with a unit included.
bool read_number_or_percentage(const char* text, double& value);

// The longest leading decimal number after leading blanks; 0 when there is none.
double to_number(const char* text);

// As to_number, but a "%" right after the number makes it a fraction:
// "50%" is 0.5. For opacities.
double to_fraction(const char* text);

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
