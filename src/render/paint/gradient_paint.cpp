/*
 * Fills the shape held by the rasteriser with a colour ramp. The gradient's own matrices and the
 * current transform are composed into one matrix for the interpolator, the shape of the gradient
 * picks a distance type, and the spread method picks the function wrapped around that distance.
 * That function then runs inside a span generator, which turns its ramp positions into colours.
 */
#include "render/paint/gradient_paint.hpp"

#include "render/paint/cone_distance.hpp"
#include "render/paint/gradient_functions.hpp"
#include "render/paint/span_gapped_gradient.hpp"
#include "render/span_interpolator.hpp"

#include <agg_renderer_scanline.h>
#include <agg_span_gradient.h>

#include <algorithm>

namespace dorlin {

namespace {

void render_ramp(const gradient_function* chosen, const colour_ramp& ramp, span_interpolator& interpolator,
                 span_target& target)
{
    // Both generators take this one concrete type, so a single instantiation of each serves every
    // distance and spread. With no function chosen it gives 0, the start of the ramp.
    gradient_function_link function;
    function.select(chosen);
    // The library's generator would turn no_position into a ramp entry, so functions with gaps
    // need the generator that tests for it.
    if (chosen && chosen->leaves_gaps()) {
        span_gapped_gradient<rgba8, span_interpolator, gradient_function_link, colour_ramp> generator(
            interpolator, function, ramp);
        agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
        return;
    }
    agg::span_gradient<rgba8, span_interpolator, gradient_function_link, const colour_ramp> generator(
        interpolator, function, ramp, 0, gradient_canonical_length);
    agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
}

} // namespace

void paint_gradient(const placed_gradient& gradient, span_target& target, const agg::trans_affine& current)
{
    // A gradient transform in bounding-box units rotates or scales the
    // ramp within the box, not about the user-space origin.
    const agg::trans_affine matrix = gradient.matrices.compose(current, true);
    span_interpolator interpolator(matrix);
    const double r = gradient.r, fx = gradient.fx, fy = gradient.fy;
    switch (gradient.shape) {
    case placed_gradient::axis: {
        // The chosen function is a member of this set, so the set has to outlive the rendering.
        spread_set<axis_distance> spreads;
        render_ramp(spreads.choose(gradient.spread, [](axis_distance&) {}), gradient.ramp, interpolator, target);
        return;
    }
    case placed_gradient::focal: {
        spread_set<focal_distance> spreads;
        render_ramp(spreads.choose(gradient.spread, [&](focal_distance& d) { d.init(r, fx, fy); }), gradient.ramp,
                    interpolator, target);
        return;
    }
    case placed_gradient::cone: {
        spread_set<cone_distance> spreads;
        // A negative focal radius counts as none, as it does for taking the cone.
        const double fr = std::max(gradient.fr, 0.0);
        render_ramp(spreads.choose(gradient.spread, [&](cone_distance& d) { d.init(r, fx, fy, fr); }), gradient.ramp,
                    interpolator, target);
        return;
    }
    }
}

} // namespace dorlin
