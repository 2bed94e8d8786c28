// The raster pictures one document (with the documents it shows) has
// decoded, by where they came from: a file's resolved path or a data
// reference's text. A picture used many times is decoded once; one that
// failed is not tried again. Documents shown as pictures are not kept
// here (what they draw depends on which documents are open around them),
// only counted: documents that each show the next several times would
// otherwise read a number of documents that grows as a power of the
// nesting.
#pragma once

#include "pictures/raster_picture.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace dorlin {

struct picture_cache {
    // Documents read as pictures past this many show nothing.
    static constexpr int max_documents = 1024;
    // Raster pictures past this many pixels in all show nothing: each one
    // within its own bound, many distinct ones (a flat picture compresses
    // to almost nothing) could still exhaust the memory.
    static constexpr std::uint64_t max_total_pixels = 2 * raster_picture::max_pixels;

    // Null for a picture that couldn't be decoded.
    std::unordered_map<std::string, std::shared_ptr<const raster_picture>> rasters;
    int documents = 0;
    std::uint64_t pixels = 0; // of every raster decoded

    // The most pixels the next raster may have.
    std::uint64_t pixels_left() const
    {
        const std::uint64_t left = max_total_pixels - pixels;
        return left < raster_picture::max_pixels ? left : raster_picture::max_pixels;
    }
};

} // namespace dorlin
