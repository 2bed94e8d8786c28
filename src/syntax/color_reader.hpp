// Colour values: keywords (any letter case), "transparent", #hex with 3, 4,
// 6 or 8 digits, rgb()/rgba() and hsl()/hsla(). The colour's alpha is 255
// unless the text gives one; it multiplies the opacity the colour is used
// with.
#pragma once

#include "base/color.hpp"

namespace dorlin {

// Raises document_error "parse_color: Invalid color name '%s'" for a name
// that is not a colour keyword.
rgba8 parse_color(const char* text);

// "currentColor" in any letter case, after leading blanks: the colour is
// the inherited "color" property, which the caller resolves.
bool is_current_color(const char* text);

// Which paint of the element that gives a marker or a use's content its
// context a paint value names: "context-fill" or "context-stroke" in any
// letter case, after leading blanks.
enum class context_paint_word { neither, fill, stroke };
context_paint_word context_paint_of(const char* text);

} // namespace dorlin
