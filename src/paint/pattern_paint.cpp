/*
 * Fills the rasterized shape with the pattern's image, repeated by the tile's period. Without an
 * image or a period the scanlines still run, but with transparent colours.
 */
#include "paint/pattern_paint.hpp"

#include "render/tiled_image_span.hpp"
#include "render/wrap_interpolator.hpp"

#include <agg_renderer_scanline.h>

namespace dorlin {

namespace {

// A tile narrower than 1/256 image pixel repeats nothing: its spans are
// transparent.
struct transparent_spans {
    void prepare() {}
    void generate(rgba8* span, int, int, unsigned length)
    {
        for (unsigned i = 0; i < length; ++i) span[i] = rgba8(0, 0, 0, 0);
    }
};

} // namespace

void pattern_paint::paint(span_target& target, const agg::trans_affine& current) const
{
    // A period can round to 0: a tile 0.001 image pixels wide is 0.256 units of 1/256 pixel.
    if (!repeat_.repeats() || !image_) {
        transparent_spans none;
        agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, none);
        return;
    }
    // Composed at each draw, since the current transform comes only with the call.
    const agg::trans_affine matrix = matrices_.compose(current, false);
    wrap_interpolator interpolator(matrix);
    interpolator.set_period(repeat_.period_x, repeat_.period_y);
    interpolator.set_offset(repeat_.offset_x, repeat_.offset_y);
    tiled_image_span<wrap_interpolator> generator(image_->rbuf(), interpolator);
    agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
}

} // namespace dorlin
