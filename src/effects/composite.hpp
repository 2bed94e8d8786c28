// Laying one premultiplied buffer onto another with the compositing blend
// at a constant cover.
#pragma once

#include "render/rendering_buffer.hpp"

namespace dorlin {

struct pixel_rect {
    int x1, y1, x2, y2; // inclusive
    bool empty() const { return x2 < x1 || y2 < y1; }
};

// Blends `source` onto the pixels of `destination` inside `area`; source
// pixel (j, i) lies on destination pixel (x + j, y + i). `area` is first cut
// to both images.
void composite(rendering_buffer& destination, const rendering_buffer& source, int x, int y, pixel_rect area,
               unsigned cover);

// `source` over `destination` at full cover, over the rectangle both have
// from (0, 0).
void composite_over(rendering_buffer& destination, const rendering_buffer& source);

} // namespace dorlin
