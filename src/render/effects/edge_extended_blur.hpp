// A blur of one step's subregion whose pixels past the subregion's edges
// are made by an edge mode: transparent, the edge pixels repeated, or the
// opposite side's pixels. Only the subregion of the input is read.
//
// The buffer a tile computes may end inside the subregion (it holds the
// tile grown by the reach of the steps): there the image goes on with
// pixels the buffer doesn't have, and the blur repeats the buffer's last
// pixels, as it always did; the reach keeps what that guesses away from
// the pixels the tile shows. Only a side where the subregion itself ends
// takes the mode, so every tile extends the same edges the same way.
#pragma once

#include "render/effects/composite.hpp"
#include "render/effects/edge_mode.hpp"
#include "base/rendering_buffer.hpp"

namespace dorlin {

// Blurs `in` within `edges` (the subregion in buffer pixels, possibly
// reaching past the buffer) into the same pixels of `out`, which has the
// size of `in` and may be `in` itself; `out` is left alone outside the
// subregion. The radii are
// the blur's (2 sigma), and choose its algorithm as blur_pixels does.
// Only the `needed` pixels of `out` are sure to be the blur's: others
// about them may be blurred as if the buffer ended nearer.
void blur_with_edges(const rendering_buffer& in, rendering_buffer& out, const pixel_rect& edges, edge_mode mode,
                     unsigned rx, unsigned ry, const pixel_rect& needed);

} // namespace dorlin
