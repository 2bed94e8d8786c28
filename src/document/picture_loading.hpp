// The picture a reference names, read while its element takes the
// reference: a raster decoded by the pictures layer, or a document read by
// the loader's document picture reader. A document is read inside the
// loads in progress: one already open (a picture of the document itself,
// or a chain that comes back to one) and one past the nesting bound of
// documents are not read, nor any when the loader has no reader.
#pragma once

#include "document/document_picture.hpp"
#include "pictures/raster_picture.hpp"

#include <memory>

namespace dorlin {

class document_loader;

struct loaded_picture {
    std::shared_ptr<const raster_picture> raster;
    std::shared_ptr<const document_picture> document;

    bool empty() const { return !raster && !document; }
    // The size the picture asks for, in user units: a texel a unit.
    double width() const { return raster ? raster->width() : document ? document->width() : 0.0; }
    double height() const { return raster ? raster->height() : document ? document->height() : 0.0; }
};

loaded_picture load_picture(const document_loader& loader, const char* reference);

} // namespace dorlin
