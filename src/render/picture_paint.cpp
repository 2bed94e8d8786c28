/*
 * Samples a picture, or one of its reduced levels, into the shape in the rasteriser, choosing the
 * level from how many texels a device pixel spans.
 */
#include "render/picture_paint.hpp"

#include "render/picture_span.hpp"

#include <agg_renderer_scanline.h>

#include <cmath>

namespace dorlin {

std::size_t picture_level_for(const raster_picture& picture, double footprint)
{
    // Each level halves the footprint until it is below 2 or the levels run out: 5 becomes 2.5,
    // then 1.25, giving level 2.
    std::size_t level = 0;
    while (footprint >= 2.0 && level + 1 < picture.level_count()) {
        footprint /= 2.0;
        ++level;
    }
    return level;
}

void paint_picture(const placed_picture& placed, span_target& target, const agg::trans_affine& current)
{
    const raster_picture* picture = placed.picture.get();
    // Holds picture to device until the inversion below.
    agg::trans_affine device_to_picture = placed.picture_to_user;
    device_to_picture *= current;
    const double det = device_to_picture.determinant();
    // A picture squashed to nothing, or placed where nothing can be
    // inverted, shows nothing.
    if (!picture || !std::isfinite(det) || std::fabs(det) < 1e-300) return;
    device_to_picture.invert();

    // Texels one device pixel spans along its longer side.
    const double footprint = std::max(std::hypot(device_to_picture.sx, device_to_picture.shy),
                                      std::hypot(device_to_picture.shx, device_to_picture.sy));
    const raster_picture::level& level = picture->at(picture_level_for(*picture, footprint));
    agg::trans_affine device_to_level = device_to_picture;
    // Uses the level's real size: 25 texels of 100 scale by 0.25, so position 40 lands on 10.
    device_to_level *= agg::trans_affine_scaling(double(level.width) / picture->width(),
                                                 double(level.height) / picture->height());
    // The generator keeps references to the level and the matrix, so both must outlive the
    // rendering.
    picture_span generator(level, device_to_level);
    agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
}

} // namespace dorlin
