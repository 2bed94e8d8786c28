/*
 * Scales the drawn element in place by a coverage taken from the content buffer, pixel by pixel.
 * The base class's process runs first, then both buffers are fetched by name; a derived class
 * supplies the content's name and the coverage of a pixel.
 */
#include "document/elements/effects/coverage_primitive.hpp"

#include "render/effects/req_filter.hpp"

#include <agg_color_rgba.h>

#include <algorithm>

namespace dorlin {

void coverage_primitive::process(req_filter& effect) const
{
    filter_primitive::process(effect);
    image_buffer& content = *effect.buffer(content_name()).image();
    image_buffer& drawn = *effect.buffer("").image();
    using order = agg::order_bgra;
    const int w = std::min(effect.region().w, int(drawn.width()));
    const int h = std::min(effect.region().h, int(drawn.height()));
    for (int i = 0; i < h; ++i) {
        const agg::int8u* from = i < int(content.height()) ? content.rbuf().row_ptr(i) : nullptr;
        agg::int8u* p = drawn.rbuf().row_ptr(i);
        for (int j = 0; j < w; ++j, p += bytes_per_pixel) {
            // Where the content buffer is smaller than the drawn one, the rest counts as
            // uncovered.
            const unsigned c = from && j < int(content.width()) ? coverage(from + j * bytes_per_pixel) : 0u;
            // Uncovered pixels only lose their alpha: the composite skips
            // them whatever their colour bytes hold.
            if (c == 0) {
                p[order::A] = 0;
            } else if (c < 255 && p[order::A] != 0) {
                // Colour and alpha shrink by the same factor. Adding 255 before the shift lets 255
                // at coverage 128 give 32895 >> 8 = 128.
                for (int k = 0; k < bytes_per_pixel; ++k) p[k] = agg::int8u((p[k] * c + 255) >> 8);
            }
        }
    }
}

} // namespace dorlin
