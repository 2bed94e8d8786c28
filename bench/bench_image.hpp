// The texture as the tile benchmarks drive it: one image read from a
// document, and the target one tile is drawn into.
#pragma once

#include "texture/image.hpp"
#include "texture/tile.hpp"

#include <memory>
#include <string>

namespace dorlin::bench {

// A tile with its border on every side: the target render_region draws
// into above level 8.
constexpr unsigned tile_target_side = tile_size + 2 * tile_border;

// Tiles along each side of `level`, for levels 8 and above.
constexpr int tiles_across(int level) { return 1 << (level - tile_shift); }

// Reads `path` into a texture on an opaque white background. Throws
// std::runtime_error when the document draws nothing, and what the loader
// throws.
std::unique_ptr<image> open_image(const std::string& path);

// Every tile of `level`, row by row, into the one target.
void render_level(image& texture, int level, rendering_buffer& target);

} // namespace dorlin::bench
