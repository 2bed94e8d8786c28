// What the tile cache needs from a texture: pixels for one tile's region of
// one level. The texture image implements it; tests use synthetic ones.
#pragma once

#include "base/rendering_buffer.hpp"

namespace dorlin {

class region_renderer {
public:
    // Draws tile (tile_x, tile_y) of level `level` (the whole texture square
    // at 2^level pixels a side) into `target`. The target is the tile plus a
    // border of tile_border pixels on every side, (d + 12) pixels square for
    // a tile side d; the tile's own pixels start tile_border pixels in from
    // the left and the top. It arrives uninitialised: the renderer writes
    // every pixel. Called only when a tile is rendered, never per sample.
    virtual void render_region(int level, int tile_x, int tile_y, rendering_buffer& target) = 0;

protected:
    ~region_renderer() = default;
};

} // namespace dorlin
