// The pixels of one MIP level as the image reader hands them out: R, G, B,
// A bytes with associated alpha (the engine's tiles are premultiplied
// already; only the byte order changes), rows from the top.
//
// Level L is the whole texture square at 2^L pixels a side, and a read
// tile is always tile_size pixels square:
// - from level 8 up, tile (tx, ty) is the engine's tile (tx, ty) of that
//   level, drawn with its tile_border and cropped of it;
// - below level 8 the level is one tile smaller than that, drawn by the
//   engine at the level's own size (a 2^L + 2 x tile_border square target,
//   as the texture cache draws it): its 2^L x 2^L pixels fill the read
//   tile's top left corner and the rest is transparent black, outside the
//   level and never sampled.
// Every level is drawn from the document at its own resolution; none is
// reduced from a finer one.
#pragma once

#include "texture/region_renderer.hpp"
#include "texture/tile.hpp"

#include <cstddef>
#include <cstdint>

namespace dorlin::imageio {

constexpr int channel_count = 4;
constexpr std::size_t tile_row_bytes = std::size_t(tile_size) * channel_count;
constexpr std::size_t tile_bytes = tile_row_bytes * tile_size;

// Pixels a side of level `level`.
constexpr int level_side(int level) { return 1 << level; }

// Tile (tile_x, tile_y) of `level` into `out`, tile_bytes long.
void read_level_tile(region_renderer& source, int level, int tile_x, int tile_y, std::uint8_t* out);

// Rows [y_begin, y_end) of `level`, each level_side(level) pixels, into
// `out`: every tile of the band of tiles those rows cross is drawn once.
void read_level_rows(region_renderer& source, int level, int y_begin, int y_end, std::uint8_t* out);

} // namespace dorlin::imageio
