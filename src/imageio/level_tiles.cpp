#include "imageio/level_tiles.hpp"

#include "base/rendering_buffer.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dorlin::imageio {
namespace {

// One engine tile with its border, drawn into a block of its own: every
// read draws on its own memory, so reads on several threads never share
// pixels.
class bordered_tile {
public:
    bordered_tile(region_renderer& source, int level, int tile_x, int tile_y)
        : side_(tile_side(level)), extent_(side_ + 2 * tile_border),
          pixels_(std::size_t(extent_) * std::size_t(extent_) * bytes_per_pixel)
    {
        rendering_buffer target(pixels_.data(), unsigned(extent_), unsigned(extent_), extent_ * bytes_per_pixel);
        source.render_region(level, tile_x, tile_y, target);
    }

    int side() const { return side_; }
    // Row y of the tile's own pixels (B, G, R, A), past the border.
    const std::uint8_t* row(int y) const
    {
        return pixels_.data() + (std::size_t(y + tile_border) * std::size_t(extent_) + tile_border) * bytes_per_pixel;
    }

private:
    int side_;
    int extent_;
    std::vector<std::uint8_t> pixels_;
};

void copy_as_rgba(const std::uint8_t* bgra, std::uint8_t* rgba, int pixels)
{
    for (int i = 0; i < pixels; ++i, bgra += bytes_per_pixel, rgba += channel_count) {
        rgba[0] = bgra[2];
        rgba[1] = bgra[1];
        rgba[2] = bgra[0];
        rgba[3] = bgra[3];
    }
}

} // namespace

void read_level_tile(region_renderer& source, int level, int tile_x, int tile_y, std::uint8_t* out)
{
    const bordered_tile t(source, level, tile_x, tile_y);
    if (t.side() < tile_size) std::memset(out, 0, tile_bytes);
    for (int y = 0; y < t.side(); ++y) copy_as_rgba(t.row(y), out + std::size_t(y) * tile_row_bytes, t.side());
}

void read_level_rows(region_renderer& source, int level, int y_begin, int y_end, std::uint8_t* out)
{
    const int side = level_side(level);
    const int d = tile_side(level);
    const std::size_t row_bytes = std::size_t(side) * channel_count;
    for (int band = y_begin / d; band * d < y_end; ++band) {
        const int first = std::max(y_begin, band * d), last = std::min(y_end, (band + 1) * d);
        for (int tile_x = 0; tile_x * d < side; ++tile_x) {
            const bordered_tile t(source, level, tile_x, band);
            for (int y = first; y < last; ++y)
                copy_as_rgba(t.row(y - band * d), out + std::size_t(y - y_begin) * row_bytes + std::size_t(tile_x) * d * channel_count, d);
        }
    }
}

} // namespace dorlin::imageio
