// The transform that shows a view box in a viewport: scaled (uniformly
// unless the aspect ratio says "none"), then placed by the alignment.
#pragma once

#include "base/view_box.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

// Maps view-box coordinates onto the viewport (x1, y1) .. (x2, y2). The
// box must show something (see view_box::shows_something).
agg::trans_affine viewport_mapping(const view_box& box, const agg::rect_d& viewport, const aspect_ratio& aspect);

} // namespace dorlin
