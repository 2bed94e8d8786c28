// Draws whichever paint a paint source holds: one choice per draw, the
// span generator of that paint built on the stack of the draw.
#pragma once

#include "compile/paint_source.hpp"
#include "render/raster_types.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

// Fills what is in the rasteriser; `current` maps the source's user space
// onto the target's pixels.
void paint_placed(const paint_source& source, span_target& target, const agg::trans_affine& current);

} // namespace dorlin
