// Draws a placed gradient: each draw builds the gradient's function, its
// interpolator and its span generator on the stack.
#pragma once

#include "compile/paint_source.hpp"
#include "render/raster_types.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

// Fills what is in the rasteriser; `current` maps the gradient's user
// space onto the target's pixels.
void paint_gradient(const placed_gradient& gradient, span_target& target, const agg::trans_affine& current);

} // namespace dorlin
