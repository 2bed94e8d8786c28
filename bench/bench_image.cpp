/*
 * Turns a document's path into a loaded texture through a settings block, and draws a level's
 * tiles one over another, leaving the last in the target.
 */
#include "bench_image.hpp"

#include <cstring>
#include <stdexcept>

namespace dorlin::bench {

std::unique_ptr<image> open_image(const std::string& path)
{
    plugin_settings s{};
    // A shortened name would read another file, or none.
    if (path.size() >= sizeof s.file_name) throw std::runtime_error("path too long for the settings: " + path);
    // Copies without the terminator: the size check leaves room for it, and s{} has already zeroed
    // the field.
    std::memcpy(s.file_name, path.c_str(), path.size());
    s.background[0] = s.background[1] = s.background[2] = 255;
    s.alpha = 1.0f;
    auto texture = std::make_unique<image>(s);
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
