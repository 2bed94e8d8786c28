// Where a picture comes from: a reference as an image element or an image
// filter primitive writes it, read into a raster picture or a document.
//   - "data:<type>;base64,<payload>": the picture is in the reference;
//   - a path, absolute or relative to the folder of the document that
//     refers to it, or a "file:" URL: read only from a regular file;
//   - any other scheme (http:, https:, ...) is never fetched.
// The format is told by the bytes themselves: PNG and JPEG by their
// signatures, a document by its first character being markup.
//
// A document is read inside the loads in progress: one already open (a
// picture of the document itself, or a chain that comes back to one) and
// one past the nesting bound of documents are not read. Every failure
// gives an empty picture and no message; only a failed allocation is
// raised.
#pragma once

#include "compile/picture_document.hpp"
#include "pictures/raster_picture.hpp"

#include <memory>

namespace dorlin {

class document_loader;

struct loaded_picture {
    std::shared_ptr<const raster_picture> raster;
    std::shared_ptr<const picture_document> document;

    bool empty() const { return !raster && !document; }
    // The size the picture asks for, in user units: a texel a unit.
    double width() const { return raster ? raster->width() : document ? document->width() : 0.0; }
    double height() const { return raster ? raster->height() : document ? document->height() : 0.0; }
};

loaded_picture load_picture(const document_loader& loader, const char* reference);

} // namespace dorlin
