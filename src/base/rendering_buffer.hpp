// The row accessor over every pixel block, and narrowing one to a rectangle.
//
// Pixels are 4 bytes in memory order B, G, R, A; row 0 is the top row
// whatever the sign of the stride.
#pragma once

#include <agg_rendering_buffer.h>

namespace dorlin {

using rendering_buffer = agg::rendering_buffer;

constexpr int bytes_per_pixel = 4;

// Points `view` at the inclusive rectangle (x1, y1)-(x2, y2) of `parent`,
// sharing its pixels and stride. The rectangle is clipped to the parent
// first; when nothing of it remains the view is left as it was and the
// answer is false.
inline bool sub_view(rendering_buffer& view, const rendering_buffer& parent, int x1, int y1, int x2,
                     int y2)
{
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > int(parent.width()) - 1) x2 = int(parent.width()) - 1;
    if (y2 > int(parent.height()) - 1) y2 = int(parent.height()) - 1;
    if (x2 < x1 || y2 < y1) return false;

    const int stride = parent.stride();
    // With a negative stride the block starts at the bottom row; attach
    // then moves row 0 back up to y1.
    agg::int8u* first = const_cast<agg::int8u*>(parent.row_ptr(stride < 0 ? y2 : y1)) + bytes_per_pixel * x1;
    view.attach(first, unsigned(x2 - x1 + 1), unsigned(y2 - y1 + 1), stride);
    return true;
}

} // namespace dorlin
