// A picture as an image element places it, handed to the canvas: either a
// raster picture with the map of its texels onto the element's user space,
// or a document shown as a picture with the map of the document's space
// onto it; and the rectangle of user space the picture may show in.
#pragma once

#include "base/path_extent.hpp"
#include "document/document_picture.hpp"
#include "pictures/raster_picture.hpp"

#include <agg_trans_affine.h>

#include <memory>

namespace dorlin {

struct placed_image {
    std::shared_ptr<const raster_picture> raster;
    agg::trans_affine picture_to_user;
    std::shared_ptr<const document_picture> document;
    agg::trans_affine document_to_user;
    path_box port;
};

} // namespace dorlin
