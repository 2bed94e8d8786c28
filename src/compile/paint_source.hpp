// A paint server made ready for one use: its geometry, its box mapping for
// the element it paints and the opacity it paints with are fixed, so the
// source is immutable and may paint from several threads at once. All that
// changes per draw, the transform from the server's user space to device
// pixels, is handed in and lives on the stack of the draw.
#pragma once

#include "render/raster_types.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

class paint_source {
public:
    virtual ~paint_source() = default;
    // Fills what is in the rasteriser; `current` maps the server's user
    // space onto the target's pixels.
    virtual void paint(span_target& target, const agg::trans_affine& current) const = 0;
};

} // namespace dorlin
