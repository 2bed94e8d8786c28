/*
 * Loads a document into a texture and draws whole levels of it, passing the same buffer for each
 * tile, so no picture of the level is assembled.
 */
#include "bench_image.hpp"

#include <stdexcept>

namespace dorlin::bench {

std::unique_ptr<image> open_image(const std::string& path)
{
    image_options options;
    options.document_path = path;
    options.background = rgba8(255, 255, 255, 255);
    auto texture = std::make_unique<image>(options);
    // Checked here so that callers get a texture that reports itself valid.
    if (!texture->is_valid()) throw std::runtime_error("nothing to draw in " + path);
    return texture;
}

void render_level(image& texture, int level, rendering_buffer& target)
{
    const int across = tiles_across(level);
    for (int tile_y = 0; tile_y < across; ++tile_y)
        for (int tile_x = 0; tile_x < across; ++tile_x) texture.render_region(level, tile_x, tile_y, target);
}

} // namespace dorlin::bench
