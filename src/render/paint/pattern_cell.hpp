// The image one repetition of a pattern is drawn into for one use: as many
// pixels as the tile covers on the device, so the pattern is as sharp as
// the shapes around it at every level, and no more than
// pattern_image::max_pixels (a larger cell is drawn at the finest
// resolution within that bound and resampled by the painting).
#pragma once

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

struct pattern_cell {
    unsigned width = 0, height = 0;
    // Tile space (where the tile rectangle lives) onto the cell's pixels:
    // the tile's corner on (0, 0), its far corner on (width, height).
    agg::trans_affine tile_to_cell;

    // The cell of `tile` (x1 < x2, y1 < y2) under `tile_to_device`; false
    // when the tile repeats with a period under 1/256 device pixel, or the
    // transform is not finite: such a pattern draws nothing.
    static bool fit(const agg::rect_d& tile, const agg::trans_affine& tile_to_device, pattern_cell& cell);
};

} // namespace dorlin
