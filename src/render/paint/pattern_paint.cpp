/*
 * Paints a pattern by drawing one repetition of its content into an image and repeating that image
 * over the shape in the rasteriser. The cell's size follows from the tile's size on the device,
 * the content is rendered through the cell's matrix, and the inverse mapping leads each device
 * pixel back to a cell position.
 */
#include "render/paint/pattern_paint.hpp"

#include "compile/render_tree.hpp"
#include "render/paint/pattern_cell.hpp"
#include "render/paint/pattern_image.hpp"
#include "render/raster_canvas.hpp"
#include "render/tiled_image_span.hpp"
#include "render/tree_renderer.hpp"
#include "render/wrap_interpolator.hpp"

#include <agg_renderer_scanline.h>

namespace dorlin {

namespace {

// A tile too narrow to repeat is transparent.
struct transparent_spans {
    void prepare() {}
    void generate(rgba8* span, int, int, unsigned length)
    {
        for (unsigned i = 0; i < length; ++i) span[i] = rgba8(0, 0, 0, 0);
    }
};

} // namespace

void paint_pattern(const placed_pattern& pattern, span_target& target, const agg::trans_affine& current)
{
    const pattern_placement& placement = pattern.placement;
    agg::trans_affine tile_to_device = placement.tile_to_user;
    tile_to_device *= current;
    pattern_cell cell;
    // When the fit fails the cell keeps its zero size, so no image may be built from it.
    if (!pattern.content || !pattern_cell::fit(placement.tile, tile_to_device, cell)) {
        transparent_spans none;
        agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, none);
        return;
    }

    pattern_image image(cell.width, cell.height);
    {
        rendering_buffer& pixels = image.pixels().rbuf();
        raster_canvas canvas(pixels, agg::rect_d(0, 0, pixels.width(), pixels.height()), rgba8(0, 0, 0, 0));
        // Content goes to tile space first and from there to the cell's pixels; the order of the
        // two matters.
        agg::trans_affine content_to_cell = placement.content_to_tile;
        content_to_cell *= cell.tile_to_cell;
        tree_renderer(*pattern.content, canvas).render(content_to_cell);
    }
    // Has to follow the drawing and precede the opacity, which works from the alphas kept here.
    image.keep_rendered();
    if (pattern.opacity != 1.0) image.apply_opacity(pattern.opacity);

    // Device pixels back through the current and pattern transforms to the
    // tile, and onto the cell.
    agg::trans_affine device_to_cell = ~tile_to_device;
    device_to_cell *= cell.tile_to_cell;
    wrap_interpolator interpolator(device_to_cell);
    // A cell 20 pixels wide repeats every 20 x 256 = 5120 units; the longest side the fit allows,
    // 2^22, gives 2^30, still within int.
    interpolator.set_period(int(cell.width) * wrap_interpolator::subpixel_scale,
                            int(cell.height) * wrap_interpolator::subpixel_scale);
    tiled_image_span<wrap_interpolator> generator(image.rbuf(), interpolator);
    agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
}

} // namespace dorlin
