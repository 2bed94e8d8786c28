#include "render/paint/gradient_paint.hpp"

#include "document/elements/paint/gradient.hpp"
#include "render/paint/span_gapped_gradient.hpp"
#include "render/span_interpolator.hpp"

#include <agg_renderer_scanline.h>
#include <agg_span_gradient.h>

namespace dorlin {

void gradient_paint::paint(span_target& target, const agg::trans_affine& current) const
{
    // A gradient transform in bounding-box units rotates or scales the
    // ramp within the box, not about the user-space origin.
    const agg::trans_affine matrix = matrices_.compose(current, true);
    span_interpolator interpolator(matrix);
    gradient_function_link function;
    function.select(function_);
    if (function_ && function_->leaves_gaps()) {
        span_gapped_gradient<rgba8, span_interpolator, gradient_function_link, colour_ramp> generator(
            interpolator, function, ramp_);
        agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
        return;
    }
    agg::span_gradient<rgba8, span_interpolator, gradient_function_link, const colour_ramp> generator(
        interpolator, function, ramp_, 0, gradient::canonical_length);
    agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
}

} // namespace dorlin
