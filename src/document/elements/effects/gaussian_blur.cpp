#include "document/elements/effects/gaussian_blur.hpp"

#include "render/effects/composite.hpp"
#include "render/effects/edge_extended_blur.hpp"
#include "render/effects/req_filter.hpp"
#include "base/pixel_format.hpp"
#include "syntax/effect_keywords.hpp"
#include "syntax/length.hpp"

#include <agg_pixfmt_gray.h>

#include <cmath>
#include <cstring>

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

} // namespace

void fe_gaussian_blur::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "stdDeviation") == 0) read_deviations(value, x_deviation_, y_deviation_);
    else if (std::strcmp(name, "edgeMode") == 0) read_edge_mode(value, edges_);
    else filter_primitive::set_attribute(loader, name, value);
}

// Values are separated by commas if there is one, else by spaces; blanks
// inside a value are dropped. While the x deviation is unset (negative)
// every value goes there, so a negative first value is replaced by the
// next one.
void fe_gaussian_blur::read_deviations(const char* value, double& x, double& y)
{
    const char separator = std::strchr(value, ',') ? ',' : ' ';
    char token[64];
    const char* p = value;
    while (*p) {
        p = next_item(p, separator, token, sizeof token);
        const double doubled = 2.0 * to_length(token);
        if (x < 0.0) x = doubled;
        else y = doubled;
    }
    if (x > 0.0 && y < 0.0) y = x;
}

void fe_gaussian_blur::radii(const agg::trans_affine& m, double x_deviation, double y_deviation, unsigned& rx,
                             unsigned& ry)
{
    rx = pixel_radius(std::hypot(m.sx * x_deviation, m.shy * x_deviation));
    ry = pixel_radius(std::hypot(m.shx * y_deviation, m.sy * y_deviation));
}

pixel_reach fe_gaussian_blur::reach(const agg::trans_affine& m) const
{
    // Wrapping brings in pixels from the far side of the subregion.
    if (edges_ == edge_mode::wrap && x_deviation_ >= 0.0 && y_deviation_ >= 0.0) return {whole_region, whole_region};
    return blur_reach(m, x_deviation_, y_deviation_);
}

pixel_reach fe_gaussian_blur::blur_reach(const agg::trans_affine& m, double x_deviation, double y_deviation)
{
    if (x_deviation < 0.0 || y_deviation < 0.0) return {};
    unsigned rx = 0, ry = 0;
    radii(m, x_deviation, y_deviation, rx, ry);
    // The triangular kernel reaches its radius. The recursive filter has no
    // end, and it starts each row and column as if the edge pixel went on
    // for ever: that guess fades over about a deviation per e-fold, so a
    // result pixel six deviations (three radii) inside the buffer no longer
    // depends on where the buffer ends, to within a grey level.
    if (rx > max_stack_radius || ry > max_stack_radius) return {3.0 * rx + 1.0, 3.0 * ry + 1.0};
    return {rx + 1.0, ry + 1.0};
}

void fe_gaussian_blur::blur(rendering_buffer& buffer, unsigned rx, unsigned ry)
{
    blur(buffer, rx, ry, rx > max_stack_radius || ry > max_stack_radius);
}

void fe_gaussian_blur::blur(rendering_buffer& buffer, unsigned rx, unsigned ry, bool recursive)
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

void fe_gaussian_blur::blur_alpha(rendering_buffer& buffer, unsigned rx, unsigned ry, bool recursive)
{
    if (recursive) return blur(buffer, rx, ry, true);
    // The alpha bytes of the BGRA pixels, four bytes apart.
    using alpha_bytes = agg::pixfmt_alpha_blend_gray<agg::blender_gray8, rendering_buffer, 4, agg::order_bgra::A>;
    alpha_bytes alpha(buffer);
    if (alpha.width() == 0 || alpha.height() == 0) return;
    agg::stack_blur_gray8(alpha, rx, ry);
}

void fe_gaussian_blur::process(req_filter& effect) const
{
    unsigned rx = 0, ry = 0;
    radii(effect.primitive_transform(), x_deviation_, y_deviation_, rx, ry);
    const bool blurs = x_deviation_ >= 0.0 && y_deviation_ >= 0.0;
    if (effect.runs_graph()) {
        // Without deviations the result is the input.
        rendering_buffer& out = effect.output();
        if (blurs) blur_with_edges(effect.input(0), out, effect.output_extent(), edges_, rx, ry);
        else copy_pixels(out, effect.input(0));
        return;
    }
    filter_primitive::process(effect);
    if (blurs) blur(effect.buffer("").image()->rbuf(), rx, ry);
}

} // namespace dorlin
