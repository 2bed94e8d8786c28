// The value of "filter" as a list: filter functions (blur, brightness,
// contrast, drop-shadow, grayscale, hue-rotate, invert, opacity, saturate,
// sepia) and url() references, each applied to the result of the one
// before it. Function names and units are read in any letter case, the
// arguments with their defaults: numbers or percentages for the colour
// functions, an angle in deg, rad, grad or turn for hue-rotate (a bare
// number only when it is 0), lengths in any unit (a bare number in user
// units, as an SVG attribute writes it) for blur and drop-shadow.
#pragma once

#include "base/color.hpp"
#include "syntax/length.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace dorlin {

enum class filter_function_kind {
    reference, blur, brightness, contrast, drop_shadow, grayscale, hue_rotate, invert, opacity, saturate, sepia
};

struct filter_function {
    filter_function_kind kind = filter_function_kind::reference;
    // The colour functions' amount (1 for 100 %), cut to 1 for those that
    // go no further (grayscale, invert, opacity, sepia); hue-rotate's
    // angle in degrees; blur's standard deviation in user units.
    double amount = 0.0;
    // drop-shadow: the offset and the standard deviation of its blur in
    // user units, and the colour, the element's "color" when none is
    // written.
    double dx = 0.0, dy = 0.0, blur = 0.0;
    bool current_colour = true;
    rgba8 colour{0, 0, 0, 255};
    // reference: what the url() names.
    std::string reference;
};

// Entries a list may hold: each becomes steps or a place in the element's
// chain of effects, and no document needs a long one.
constexpr std::size_t max_filter_entries = 256;

// Reads the list into `list`; false (and `list` left as it is) when an
// entry is unreadable or its arguments out of range, when the text holds
// no entry or more than max_filter_entries, and for "none", which is no
// list.
bool read_filter_list(const char* text, const length_basis& basis, std::vector<filter_function>& list);

// What a "filter" value is: a name of an element (one url() alone, or a
// text without parentheses, as "none", or a url() followed by no function),
// a list that holds a function or more than one reference (read into
// `list`), or a list with an unreadable entry, which is no declaration.
enum class filter_value { name, list, unreadable };
filter_value read_filter_value(const char* text, const length_basis& basis, std::vector<filter_function>& list);

} // namespace dorlin
