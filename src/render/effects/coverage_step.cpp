// Clip paths and masks: the rendered element (the buffer with the empty
// name) scaled per pixel by a coverage read from the buffer of the
// effect's content.
#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"

#include <agg_color_rgba.h>

#include <algorithm>

namespace dorlin {

namespace {

using order = agg::order_bgra;

// The luminance weights of sRGB in 1/10000; they add up to exactly 10000,
// so opaque white keeps the element whole.
constexpr unsigned weight_r = 2125, weight_g = 7154, weight_b = 721;
constexpr unsigned weight_scale = 10000;

// A clip path's coverage, and an alpha mask's: the content's alpha.
unsigned alpha_coverage(const agg::int8u* pixel) { return pixel[order::A]; }

// The sRGB luminance (0.2125 R + 0.7154 G + 0.0721 B) of the stored,
// premultiplied channels: the colour's luminance times its alpha; opaque
// white gives 255.
unsigned luminance_coverage(const agg::int8u* pixel)
{
    if (pixel[order::A] == 0) return 0;
    return (pixel[order::R] * weight_r + pixel[order::G] * weight_g + pixel[order::B] * weight_b +
            weight_scale / 2) / weight_scale;
}

template <class Coverage> void scale_by(req_filter& effect, image_buffer& content, image_buffer& drawn, Coverage coverage)
{
    const int w = std::min(effect.region().w, int(drawn.width()));
    const int h = std::min(effect.region().h, int(drawn.height()));
    for (int i = 0; i < h; ++i) {
        const agg::int8u* from = i < int(content.height()) ? content.rbuf().row_ptr(i) : nullptr;
        agg::int8u* p = drawn.rbuf().row_ptr(i);
        for (int j = 0; j < w; ++j, p += bytes_per_pixel) {
            const unsigned c = from && j < int(content.width()) ? coverage(from + j * bytes_per_pixel) : 0u;
            // Uncovered pixels only lose their alpha: the composite skips
            // them whatever their colour bytes hold.
            if (c == 0) {
                p[order::A] = 0;
            } else if (c < 255 && p[order::A] != 0) {
                for (int k = 0; k < bytes_per_pixel; ++k) p[k] = agg::int8u((p[k] * c + 255) >> 8);
            }
        }
    }
}

} // namespace

void run(req_filter& effect, const effect_step& step, const coverage_step& op)
{
    pass_input(effect, step);
    image_buffer& content = *effect.buffer(op.clip ? "#clip" : "#mask").image();
    image_buffer& drawn = *effect.buffer("").image();
    if (op.clip || op.alpha) scale_by(effect, content, drawn, alpha_coverage);
    else scale_by(effect, content, drawn, luminance_coverage);
}

} // namespace dorlin
