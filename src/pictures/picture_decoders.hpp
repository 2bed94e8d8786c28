// The raster formats a picture can be read from. Each decoder reads the
// whole file from memory and answers null for anything it can't read:
// another format, a damaged or truncated file, or more pixels than
// `most_pixels` (at most raster_picture::max_pixels; checked on the header,
// before any pixel is allocated). Only a failed allocation is raised
// (std::bad_alloc).
#pragma once

#include "pictures/raster_picture.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace dorlin {

// Whether the bytes start as the format's files do.
bool looks_like_png(const std::uint8_t* data, std::size_t size);
bool looks_like_jpeg(const std::uint8_t* data, std::size_t size);
bool looks_like_gif(const std::uint8_t* data, std::size_t size);

std::shared_ptr<const raster_picture> decode_png(const std::uint8_t* data, std::size_t size,
                                                 std::uint64_t most_pixels = raster_picture::max_pixels);
std::shared_ptr<const raster_picture> decode_jpeg(const std::uint8_t* data, std::size_t size,
                                                  std::uint64_t most_pixels = raster_picture::max_pixels);
// A GIF's first frame on its logical screen, transparent where the frame
// doesn't reach and where its transparent index stands; later frames are
// not read.
std::shared_ptr<const raster_picture> decode_gif(const std::uint8_t* data, std::size_t size,
                                                 std::uint64_t most_pixels = raster_picture::max_pixels);

} // namespace dorlin
