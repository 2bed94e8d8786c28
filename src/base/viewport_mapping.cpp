/*
 * Composes the transform in an order that matters: the box's corner moves to the origin, the box
 * is scaled, and the result is placed in viewport units.
 */
#include "base/viewport_mapping.hpp"

#include <algorithm>

namespace dorlin {

namespace {

// How much of the room left over by the scaled box goes before it.
double share_before(aspect_ratio::place place)
{
    switch (place) {
    case aspect_ratio::place::min: return 0.0;
    case aspect_ratio::place::max: return 1.0;
    default: return 0.5;
    }
}

} // namespace

agg::trans_affine viewport_mapping(const view_box& box, const agg::rect_d& viewport, const aspect_ratio& aspect)
{
    const double width = viewport.x2 - viewport.x1, height = viewport.y2 - viewport.y1;
    double sx = width / box.width, sy = height / box.height;
    double tx = viewport.x1, ty = viewport.y1;
    if (!aspect.stretch) {
        // A 100 x 50 box in a 200 x 200 viewport fits at scale 2 or slices at 4; slicing leaves a
        // width of -200 to share, so mid shifts x by -100.
        sx = sy = aspect.slice ? std::max(sx, sy) : std::min(sx, sy);
        tx += (width - box.width * sx) * share_before(aspect.x);
        ty += (height - box.height * sy) * share_before(aspect.y);
    }
    agg::trans_affine m = agg::trans_affine_translation(-box.x, -box.y);
    m *= agg::trans_affine_scaling(sx, sy);
    m *= agg::trans_affine_translation(tx, ty);
    return m;
}

} // namespace dorlin
