// The engine's image of a document file, made through its own options as
// any front end makes it, and its tiles drawn one by one.
#pragma once

#include "texture/image.hpp"
#include "texture/tile.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dorlin::testing {

// The image of the document at `path` on `background`, which must be valid.
inline std::unique_ptr<image> document_texture(const std::string& path, const rgba8& background)
{
    image_options options;
    options.document_path = path;
    options.background = background;
    auto img = std::make_unique<image>(options);
    EXPECT_TRUE(img->is_valid()) << path;
    return img;
}

// A tile target's side, border included.
constexpr int tile_target_side = tile_size + 2 * tile_border;

// The pixels of one tile target, border included, row by row.
using tile_pixels = std::vector<std::uint8_t>;

// One tile of a level drawn on its own. The target is filled with the same
// bytes before every render: the renderer is to overwrite them all.
inline tile_pixels render_tile(image& img, int level, int tile_x, int tile_y, bool culling = true)
{
    tile_pixels pixels(std::size_t(tile_target_side) * tile_target_side * bytes_per_pixel, 0xA5);
    rendering_buffer target(pixels.data(), tile_target_side, tile_target_side, tile_target_side * bytes_per_pixel);
    img.render_region(level, tile_x, tile_y, target, culling);
    return pixels;
}

} // namespace dorlin::testing
