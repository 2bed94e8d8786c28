// The transform-origin and transform-box properties: the point a transform
// turns and scales about, and the box its percentages and keywords are of.
#pragma once

#include "syntax/length.hpp"

namespace dorlin {

// One coordinate of an origin: `length` user units from the reference
// box's start plus `fraction` of its side.
struct origin_coordinate {
    double length = 0.0;
    double fraction = 0.0;
};

// The initial value, 0 0: the start of the reference box.
struct transform_origin {
    origin_coordinate x, y;
};

// The box a transform origin is placed in: the nearest viewport (view-box,
// the initial value), the object's geometry (fill-box, also content-box)
// or that with its stroke (stroke-box, also border-box).
enum class transform_box { view_box, fill_box, stroke_box };

// Reads one, two or three values: keywords (left, center, right, top,
// bottom), lengths in any unit (user units without one) resolved against
// `basis`, and percentages; a third value is a length along z, read and
// not used. False (nothing read) for any other text.
bool read_transform_origin(const char* text, const length_basis& basis, transform_origin& origin);

// Reads one of the five keywords; false for any other text.
bool read_transform_box(const char* text, transform_box& box);

} // namespace dorlin
