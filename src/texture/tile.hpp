// One tile of the resolution pyramid and the pyramid's geometry.
//
// Level n is the whole texture square at 2^n pixels a side. Levels up to 8
// are a single tile; above that a level is cut into 256-pixel tiles. Every
// tile is rendered with a border so that filters may read past its edges.
#pragma once

#include "render/rendering_buffer.hpp"

#include <cstddef>
#include <cstdint>

namespace dorlin {

constexpr int tile_shift = 8;
constexpr int tile_size = 1 << tile_shift; // pixels a side above level 8
constexpr int tile_border = 6;             // pixels rendered around every tile
// The highest level a texture goes to: 65536 pixels a side, 87389 records.
constexpr int level_cap = 16;
// What each record counts for in the memory read-out, whatever its size in
// this build.
constexpr std::uint32_t tile_record_bytes = 36;

// The side d of a tile at `level`.
constexpr int tile_side(int level) { return level < tile_shift ? 1 << level : tile_size; }

// Records of levels 0 to 8 come one each; level n > 8 adds 4^(n - 8),
// row by row. (4^k - 1) / 3 sums 4^0 + ... + 4^(k - 1).
constexpr std::size_t records_below(int level)
{
    return level <= tile_shift ? std::size_t(level) : tile_shift + ((std::size_t(1) << (2 * (level - tile_shift))) - 1) / 3;
}

constexpr std::size_t record_count_through(int level) { return records_below(level + 1); }

constexpr std::size_t tile_index(int level, unsigned tile_x, unsigned tile_y)
{
    if (level <= tile_shift) return std::size_t(level);
    return records_below(level) + (std::size_t(tile_y) << (level - tile_shift)) + tile_x;
}

struct tile {
    static constexpr std::int32_t not_rendered = 0;
    static constexpr std::int32_t uniform_stamp = -1;

    // 0: not rendered; -1: rendered and of one colour; otherwise holding
    // pixels, and the cache clock at its last lookup.
    std::int32_t stamp = not_rendered;
    std::uint8_t inline_pixel[4] = {}; // B, G, R, A of a uniform tile
    // null, inline_pixel, or the block from the host's allocator
    std::uint8_t* pixels = nullptr;
    rendering_buffer view; // the inner d x d pixels; all 0 when there are none
    rendering_buffer* handle = &view;

    tile() = default;
    // A copy describes the same state through its own members.
    tile(const tile& other) { *this = other; }
    tile& operator=(const tile& other)
    {
        stamp = other.stamp;
        for (int i = 0; i < 4; ++i) inline_pixel[i] = other.inline_pixel[i];
        pixels = other.pixels == other.inline_pixel ? inline_pixel : other.pixels;
        view = other.view;
        handle = &view;
        return *this;
    }

    bool rendered() const { return stamp != not_rendered; }
    bool uniform() const { return stamp == uniform_stamp; }
    bool holds_pixels() const { return stamp != not_rendered && stamp != uniform_stamp && pixels != inline_pixel; }
};

// With 4-byte pointers a record is exactly what the read-out counts for it.
static_assert(sizeof(void*) != 4 || sizeof(tile) == tile_record_bytes);

} // namespace dorlin
