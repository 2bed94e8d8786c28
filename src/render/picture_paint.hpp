// A raster picture as the paint of its own rectangle: the picture and the
// place of its pixels in the user space of the element that shows it. The
// level of the picture's reductions each draw reads follows the device
// scale of that draw: the finest level whose texels are no smaller than
// half a device pixel, so enlarging reads the picture itself and reducing
// never skips texels.
#pragma once

#include "compile/paint_source.hpp"
#include "pictures/raster_picture.hpp"

#include <agg_trans_affine.h>

#include <memory>

namespace dorlin {

class picture_paint : public paint_source {
public:
    // `picture_to_user` maps texel units (0..width, 0..height) onto the
    // element's user space.
    picture_paint(std::shared_ptr<const raster_picture> picture, const agg::trans_affine& picture_to_user)
        : picture_(std::move(picture)), picture_to_user_(picture_to_user)
    {
    }

    void paint(span_target& target, const agg::trans_affine& current) const override;

    // The level a draw whose device pixel spans `footprint` texels of the
    // picture reads.
    static std::size_t level_for(const raster_picture& picture, double footprint);

private:
    std::shared_ptr<const raster_picture> picture_;
    agg::trans_affine picture_to_user_;
};

} // namespace dorlin
