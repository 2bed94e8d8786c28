#include "render/effects/gaussian_blur.hpp"

#include "render/effects/clamped_blur_calc.hpp"
#include "render/effects/composite.hpp"
#include "render/effects/edge_extended_blur.hpp"
#include "render/effects/req_filter.hpp"
#include "base/pixel_format.hpp"

// The blur header uses renderer_base without including it.
#include <agg_renderer_base.h>
#include <agg_blur.h>
#include <agg_color_rgba.h>
#include <agg_pixfmt_gray.h>

#include <cmath>
#include <cstdint>

namespace dorlin {

namespace {

// Radii are whole pixels; anything beyond this is as good as infinite for
// any buffer that can exist.
constexpr double max_radius = double(1 << 20);

unsigned pixel_radius(double length)
{
    if (!(length >= 0.0)) return 0;
    return unsigned(std::fmin(length, max_radius) + 0.5);
}

// The largest weight a Gaussian of this (doubled) deviation gives one
// pixel along an axis. Its weights are e^(-k^2 / 2 sigma^2) over their sum,
// and a sum over whole steps of a function rising then falling misses its
// integral, sigma sqrt(2 pi), by at most the function's peak, 1: the weight
// of pixel 0, the largest, is at most 1 / (sigma sqrt(2 pi) - 1). Sampled
// at pixel centres or taken over pixel squares, no weight is larger.
double peak_weight(unsigned radius)
{
    const double spread = 0.5 * double(radius) * std::sqrt(2.0 * agg::pi) - 1.0;
    return spread > 1.0 ? 1.0 / spread : 1.0;
}

} // namespace

bool blurs_to_nothing(const rendering_buffer& buffer, unsigned rx, unsigned ry)
{
    // Each channel of a blurred pixel is a weighted sum of that channel
    // over the image, each weight at most the product of the two axes'
    // peak weights; colour is premultiplied, so no channel exceeds the
    // alpha and no sum exceeds the alpha's. When the buffer's outer pixels
    // are all transparent, the pixels the blur takes past its edges (those
    // edge pixels repeated, or none) are too, and the alpha's sum over the
    // image is its sum over the buffer. Below half a level every channel
    // rounds, and truncates, to 0.
    const unsigned w = buffer.width(), h = buffer.height();
    if (w == 0 || h == 0) return true;
    const double peak = peak_weight(rx) * peak_weight(ry);
    std::uint64_t alpha = 0;
    for (unsigned i = 0; i < h; ++i) {
        const agg::int8u* p = buffer.row_ptr(int(i));
        const bool outer_row = i == 0 || i + 1 == h;
        for (unsigned j = 0; j < w; ++j, p += bytes_per_pixel) {
            const bool outer = outer_row || j == 0 || j + 1 == w;
            if (outer && (p[0] | p[1] | p[2] | p[3])) return false;
            alpha += p[agg::order_bgra::A];
        }
    }
    return peak * double(alpha) < 0.5;
}

void blur_radii(const agg::trans_affine& m, double x_deviation, double y_deviation, unsigned& rx, unsigned& ry)
{
    rx = pixel_radius(std::hypot(m.sx * x_deviation, m.shy * x_deviation));
    ry = pixel_radius(std::hypot(m.shx * y_deviation, m.sy * y_deviation));
}

pixel_reach reach(const blur_step& op, const agg::trans_affine& m)
{
    // Wrapping brings in pixels from the far side of the subregion.
    if (op.edges == edge_mode::wrap && op.x_deviation >= 0.0 && op.y_deviation >= 0.0)
        return {whole_region_reach, whole_region_reach};
    return blur_reach(m, op.x_deviation, op.y_deviation);
}

pixel_reach blur_reach(const agg::trans_affine& m, double x_deviation, double y_deviation)
{
    if (x_deviation < 0.0 || y_deviation < 0.0) return {};
    unsigned rx = 0, ry = 0;
    blur_radii(m, x_deviation, y_deviation, rx, ry);
    // The triangular kernel reaches its radius. The recursive filter has no
    // end, and it starts each row and column as if the edge pixel went on
    // for ever: that guess fades over about a deviation per e-fold, so a
    // result pixel six deviations (three radii) inside the buffer no longer
    // depends on where the buffer ends, to within a grey level.
    if (uses_recursive_blur(rx, ry)) return {3.0 * rx + 1.0, 3.0 * ry + 1.0};
    return {rx + 1.0, ry + 1.0};
}

void blur_pixels(rendering_buffer& buffer, unsigned rx, unsigned ry)
{
    const bool recursive = uses_recursive_blur(rx, ry);
    if (recursive && blurs_to_nothing(buffer, rx, ry)) return clear_outside(buffer, pixel_rect{0, 0, -1, -1});
    blur_pixels(buffer, rx, ry, recursive);
}

void blur_pixels(rendering_buffer& buffer, unsigned rx, unsigned ry, bool recursive)
{
    pixfmt_bgra32_pre pixels(buffer);
    if (pixels.width() == 0 || pixels.height() == 0) return;
    if (recursive) {
        // Work rows of the recursive blur (sums in double precision), one
        // set per run.
        agg::recursive_blur<agg::rgba8, clamped_blur_calc> recursive;
        recursive.blur_x(pixels, double(rx));
        recursive.blur_y(pixels, double(ry));
    } else {
        agg::stack_blur_rgba32(pixels, rx, ry);
    }
}

void blur_alpha(rendering_buffer& buffer, unsigned rx, unsigned ry, bool recursive)
{
    if (recursive) return blur_pixels(buffer, rx, ry, true);
    // The alpha bytes of the BGRA pixels, four bytes apart.
    using alpha_bytes = agg::pixfmt_alpha_blend_gray<agg::blender_gray8, rendering_buffer, 4, agg::order_bgra::A>;
    alpha_bytes alpha(buffer);
    if (alpha.width() == 0 || alpha.height() == 0) return;
    agg::stack_blur_gray8(alpha, rx, ry);
}

void run(req_filter& effect, const effect_step& step, const blur_step& op)
{
    unsigned rx = 0, ry = 0;
    blur_radii(effect.primitive_transform(), op.x_deviation, op.y_deviation, rx, ry);
    const bool blurs = op.x_deviation >= 0.0 && op.y_deviation >= 0.0;
    if (effect.runs_graph()) {
        // Without deviations the result is the input.
        rendering_buffer& out = effect.output();
        if (blurs) blur_with_edges(effect.input(0), out, effect.output_extent(), op.edges, rx, ry, effect.output_area());
        else copy_pixels(out, effect.input(0));
        return;
    }
    pass_input(effect, step);
    if (blurs) blur_pixels(effect.buffer("").image()->rbuf(), rx, ry);
}

} // namespace dorlin
