// Where a picture comes from: a reference as an image element or an image
// filter primitive writes it.
//   - "data:<type>;base64,<payload>": the picture is in the reference;
//   - a path, absolute or relative to the folder of the document that
//     refers to it, or a "file:" URL: read only from a regular file;
//   - any other scheme (http:, https:, ...) is never fetched.
// The format is told by the bytes themselves: PNG, JPEG and GIF by their
// signatures, a document by its first character being markup; bytes
// compressed by gzip (an .svgz document) are read as what they hold. Every
// failure gives no picture and no message; only a failed allocation is
// raised.
#pragma once

#include "pictures/raster_picture.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dorlin {

struct picture_cache;

struct picture_source {
    // The reference names a raster already decoded (or already failed):
    // `raster` is it, nothing was read.
    bool cached = false;
    std::shared_ptr<const raster_picture> raster;
    // Otherwise the bytes read, and where from.
    std::vector<std::uint8_t> bytes;
    std::string name;   // what messages call it: the path read, or "data:"
    std::string file;   // the resolved path of the file read, empty for none
    std::string folder; // where the picture's own relative references lead
    std::string key;    // names the source in the cache of rasters
};

// Finds what `reference` names, a relative path taken from `base_folder`
// (empty or ending in a slash); false when it names nothing readable.
bool find_picture_source(std::string_view reference, const std::string& base_folder, const picture_cache& cache,
                         picture_source& source);

// Whether the bytes are markup: a document rather than a raster format.
bool looks_like_markup(const std::vector<std::uint8_t>& bytes);

// Decodes PNG, JPEG or GIF bytes within what the cache's pixel bound leaves,
// and keeps the result (null when it fails) in the cache under the
// source's key; false, and nothing kept, for bytes of neither format.
bool decode_raster(const picture_source& source, picture_cache& cache, std::shared_ptr<const raster_picture>& raster);

} // namespace dorlin
