// Draws a placed pattern: each draw renders one cell of the content at the
// device resolution of that draw into an image of its own and repeats it
// with its interpolator and span generator on the stack, so draws share
// nothing mutable.
#pragma once

#include "compile/paint_source.hpp"
#include "render/raster_types.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

// Fills what is in the rasteriser; `current` maps the pattern's user space
// onto the target's pixels.
void paint_pattern(const placed_pattern& pattern, span_target& target, const agg::trans_affine& current);

} // namespace dorlin
