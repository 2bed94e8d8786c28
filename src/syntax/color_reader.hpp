// Colour values: keywords, #hex and rgb(). Colours are always opaque;
// transparency comes from the opacity attributes.
#pragma once

#include "render/color.hpp"

namespace dorlin {

// Raises svg::exception "parse_color: Invalid color name '%s'" for a name
// that is not a colour keyword.
rgba8 parse_color(const char* text);

} // namespace dorlin
