/*
 * Blends one image onto another row by row, after cutting the rectangle to both so that the row
 * blends stay within their pixels.
 */
#include "effects/composite.hpp"

#include "render/pixel_format.hpp"

#include <algorithm>

namespace dorlin {

void composite(rendering_buffer& destination, const rendering_buffer& source, int x, int y, pixel_rect area,
               unsigned cover)
{
    // Edges are inclusive. A source 10 wide at x = -3 covers columns -3 to 6; cut to 0 to 6, each
    // row starts at source column 3 and blends 7 pixels.
    area.x1 = std::max({area.x1, 0, x});
    area.y1 = std::max({area.y1, 0, y});
    area.x2 = std::min({area.x2, int(destination.width()) - 1, x + int(source.width()) - 1});
    area.y2 = std::min({area.y2, int(destination.height()) - 1, y + int(source.height()) - 1});
    if (area.empty() || cover == 0) return;

    pixfmt_bgra32_pre to(destination);
    // The source is only read; the pixel format wants a mutable buffer.
    pixfmt_bgra32_pre from(const_cast<rendering_buffer&>(source));
    const unsigned length = unsigned(area.x2 - area.x1 + 1);
    // Capped first, as narrowing 256 to 8 bits would give 0.
    const agg::int8u c = agg::int8u(std::min(cover, 255u));
    for (int row = area.y1; row <= area.y2; ++row) to.blend_from(from, area.x1, row, area.x1 - x, row - y, length, c);
}

void composite_over(rendering_buffer& destination, const rendering_buffer& source)
{
    composite(destination, source, 0, 0, pixel_rect{0, 0, int(source.width()) - 1, int(source.height()) - 1}, 255);
}

} // namespace dorlin
