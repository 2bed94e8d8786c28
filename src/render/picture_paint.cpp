/*
 * Paints a picture by inverting its texel-to-device map, picking a reduction level from the
 * resulting scale and sampling it wherever the target's rasteriser has coverage.
 */
#include "render/picture_paint.hpp"

#include "render/picture_span.hpp"

#include <agg_renderer_scanline.h>

#include <cmath>

namespace dorlin {

// Halves the footprint once per level: 5.0 becomes 2.5, then 1.25, giving level 2 if the picture
// has that many.
std::size_t picture_paint::level_for(const raster_picture& picture, double footprint)
{
    std::size_t level = 0;
    while (footprint >= 2.0 && level + 1 < picture.level_count()) {
        footprint /= 2.0;
        ++level;
    }
    return level;
}

void picture_paint::paint(span_target& target, const agg::trans_affine& current) const
{
    agg::trans_affine device_to_picture = picture_to_user_;
    // Appended on the right, so texels reach user space first, then the device.
    device_to_picture *= current;
    const double det = device_to_picture.determinant();
    // A picture squashed to nothing, or placed where nothing can be
    // inverted, shows nothing.
    if (!picture_ || !std::isfinite(det) || std::fabs(det) < 1e-300) return;
    device_to_picture.invert();

    // Texels one device pixel spans along its longer side.
    const double footprint = std::max(std::hypot(device_to_picture.sx, device_to_picture.shy),
                                      std::hypot(device_to_picture.shx, device_to_picture.sy));
    const raster_picture::level& level = picture_->at(level_for(*picture_, footprint));
    agg::trans_affine device_to_level = device_to_picture;
    // Uses the level's actual size, so edges still line up where a size didn't halve evenly.
    device_to_level *= agg::trans_affine_scaling(double(level.width) / picture_->width(),
                                                 double(level.height) / picture_->height());
    // Keeps references to both arguments, which must outlive the render call.
    picture_span generator(level, device_to_level);
    agg::render_scanlines_aa(target.rasterizer, target.scanline, target.renderer, target.spans, generator);
}

} // namespace dorlin
