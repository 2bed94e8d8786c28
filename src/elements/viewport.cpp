#include "elements/viewport.hpp"

#include <algorithm>

namespace dorlin {

namespace {

// How far the scaled box moves into the viewport along one axis.
double aligned(box_align align, double room)
{
    if (align == box_align::mid) return room * 0.5;
    if (align == box_align::max) return room;
    return 0.0;
}

} // namespace

agg::trans_affine viewport_transform(const view_box& box, const aspect_ratio& ratio, const viewport_rect& port)
{
    double sx = port.width / box.width;
    double sy = port.height / box.height;
    double tx = port.x, ty = port.y;
    if (!ratio.none) {
        const double s = ratio.slice ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        tx += aligned(ratio.x, port.width - box.width * s);
        ty += aligned(ratio.y, port.height - box.height * s);
    }
    // A box point goes to its offset from the box's corner, scaled, then
    // to the viewport.
    return agg::trans_affine(sx, 0, 0, sy, tx - box.x * sx, ty - box.y * sy);
}

} // namespace dorlin
