// Draws a placed picture. The level of the picture's reductions each draw
// reads follows the device scale of that draw: the finest level whose
// texels are no smaller than half a device pixel, so enlarging reads the
// picture itself and reducing never skips texels.
#pragma once

#include "compile/paint_source.hpp"
#include "pictures/raster_picture.hpp"
#include "render/raster_types.hpp"

#include <agg_trans_affine.h>

#include <cstddef>

namespace dorlin {

// Fills what is in the rasteriser; `current` maps the element's user space
// onto the target's pixels.
void paint_picture(const placed_picture& picture, span_target& target, const agg::trans_affine& current);

// The level a draw whose device pixel spans `footprint` texels of the
// picture reads.
std::size_t picture_level_for(const raster_picture& picture, double footprint);

} // namespace dorlin
