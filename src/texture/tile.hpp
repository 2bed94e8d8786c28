// One tile of the resolution pyramid and the pyramid's geometry.
//
// Level n is the whole texture square at 2^n pixels a side. Levels up to 8
// are a single tile; above that a level is cut into 256-pixel tiles. Every
// tile is rendered with a border so that filters may read past its edges.
#pragma once

#include "base/rendering_buffer.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace dorlin {

constexpr int tile_shift = 8;
constexpr int tile_size = 1 << tile_shift; // pixels a side above level 8
constexpr int tile_border = 6;             // pixels rendered around every tile
// The highest level a texture goes to: 16777216 pixels a side, 65536 tiles
// along each axis.
constexpr int level_cap = 24;
// What each record counts for in the memory read-out, whatever its size in
// this build.
constexpr std::uint32_t tile_record_bytes = 36;

// The side d of a tile at `level`.
constexpr int tile_side(int level) { return level < tile_shift ? 1 << level : tile_size; }

// The bytes a tile holding pixels counts for: its inner d x d pixels.
constexpr std::uint64_t tile_pixel_bytes(int level)
{
    return std::uint64_t(tile_side(level)) * std::uint64_t(tile_side(level)) * bytes_per_pixel;
}

// A tile's name: its level and its column and row of tiles in that level.
using tile_key = std::uint64_t;
constexpr int tile_key_axis_bits = 24;

constexpr tile_key make_tile_key(int level, unsigned tile_x, unsigned tile_y)
{
    return tile_key(level) << (2 * tile_key_axis_bits) | tile_key(tile_y) << tile_key_axis_bits | tile_key(tile_x);
}

// A record exists from the moment a sample first needs its tile until the
// tile is evicted or flushed. Samplers find it without a lock and read it
// only once `ready` says so; everything else about it changes under the
// cache's lock.
struct tile {
    enum : std::uint8_t { rendering, ready };

    explicit tile(tile_key k) : key(k) {}
    tile(const tile&) = delete;
    tile& operator=(const tile&) = delete;

    bool is_ready() const { return state.load(std::memory_order_acquire) == ready; }
    bool uniform() const { return pixels == inline_pixel; }
    bool holds_pixels() const { return pixels && pixels != inline_pixel; }

    // Recency for the clock sweep, written only when it changes, so that a
    // tile read again and again dirties no cache line.
    void touch()
    {
        if (!referenced.load(std::memory_order_relaxed)) referenced.store(true, std::memory_order_relaxed);
    }

    const tile_key key;
    std::atomic<tile*> next{nullptr}; // the hash chain
    std::atomic<std::uint8_t> state{rendering};
    std::atomic<bool> referenced{true};
    std::uint8_t inline_pixel[4] = {}; // B, G, R, A of a uniform tile
    // null while rendering; inline_pixel, or the block from the cache's
    // pixel allocator
    std::uint8_t* pixels = nullptr;
    rendering_buffer view; // the inner d x d pixels; all 0 for a uniform tile

    // The clock's ring of ready tiles, under the cache's lock.
    tile* ring_prev = nullptr;
    tile* ring_next = nullptr;
    // Set when a flush dropped the record while it was being rendered.
    bool dropped = false;
};

} // namespace dorlin
