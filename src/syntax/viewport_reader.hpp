// Reads `viewBox` and `preserveAspectRatio` values.
#pragma once

#include "base/view_box.hpp"

namespace dorlin {

// Four numbers separated by white space and/or a comma; false (and `box`
// untouched) for any other text.
bool read_view_box(const char* text, view_box& box);

// "[defer] <align> [meet | slice]"; text that is none of these leaves the
// default xMidYMid meet.
aspect_ratio read_aspect_ratio(const char* text);

} // namespace dorlin
