// Builders of the basic shapes' outlines. Each starts a new path in the
// document's shared storage and returns its path id.
#pragma once

#include "base/path_storage.hpp"

namespace dorlin {

// An open path from (x1, y1) to (x2, y2).
unsigned make_line(path_storage& storage, double x1, double y1, double x2, double y2);

// A closed path of two half-ellipse arcs, starting at (cx + rx, cy). Radii
// below 1e-30 give straight segments.
unsigned make_ellipse(path_storage& storage, double cx, double cy, double rx, double ry);

// A closed rectangle, with elliptic corners when both radii end up positive.
// One given radius serves for both; radii are limited to half the size.
// Sizes are not checked: zero or negative ones give a degenerate or
// reversed outline.
unsigned make_rect(path_storage& storage, double x, double y, double width, double height, double rx, double ry);

} // namespace dorlin
