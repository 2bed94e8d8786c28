// The mapping from a view box onto a viewport rectangle: scaled on each
// axis alone ("none"), or uniformly to fit inside (meet) or to cover
// (slice) and then aligned on each axis.
#pragma once

#include "syntax/viewport_reader.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

struct viewport_rect {
    double x = 0, y = 0, width = 0, height = 0;
};

// Maps view box coordinates to the viewport's; the box must have a
// positive size.
agg::trans_affine viewport_transform(const view_box& box, const aspect_ratio& ratio, const viewport_rect& port);

} // namespace dorlin
