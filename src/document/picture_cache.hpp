// The raster pictures one document (with the documents it shows) has
// decoded, by where they came from: a file's resolved path or a data
// reference's text. A picture used many times is decoded once; one that
// failed is not tried again. Documents shown as pictures are not kept
// here (what they draw depends on which documents are open around them),
// only counted: documents that each show the next several times would
// otherwise read a number of documents that grows as a power of the
// nesting.
#pragma once

#include "render/raster_picture.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace dorlin {

struct picture_cache {
    // Null for a picture that couldn't be decoded.
    // Documents read as pictures past this many show nothing.
    static constexpr int max_documents = 1024;

    std::unordered_map<std::string, std::shared_ptr<const raster_picture>> rasters;
    int documents = 0;
};

} // namespace dorlin
