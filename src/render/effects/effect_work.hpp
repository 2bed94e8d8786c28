// The work the effects of one level take per tile, worked out from the
// render tree before any tile of the level is drawn, and the coarseness
// that keeps it within a fixed budget. Every effect of the level (filters,
// clip paths, masks, group opacity, with the fan-out of uses and markers)
// adds the buffer pixels one tile's render of it works through, its steps
// and the drawing of its element counted, to each tile it may reach. The
// busiest tile decides for the whole level: every tile of it computes its
// effects at the same coarseness, so tiles still meet without seams.
#pragma once

#include "compile/render_tree.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

// The most buffer pixels the effects drawn for one tile work through:
// about a second of blurring on one core, and above what any example
// document's effects take at any level.
constexpr double tile_effect_work_budget = 3.0 * double(1 << 25);

struct effect_work_options {
    // The level: `to_level` maps document space onto a square of `side`
    // pixels, drawn in tiles of `tile_side` pixels whose renders reach
    // `tile_window` pixels a side (the tile and its border).
    double side = 256.0;
    int tile_side = 256;
    double tile_window = 268.0;
    // The most buffer pixels the effects drawn for one tile may work
    // through.
    double budget = 0.0;
};

// Whether a filter reads what lies under its element (BackgroundImage,
// BackgroundAlpha): such a filter is exempt from the level's coarseness,
// as a coarse buffer has no pixels matching the canvas's.
bool reads_background(const filter_plan& plan);

// A device box (under `base`) holding all that the children of `body`
// draw; false when one of them can draw anywhere.
bool drawn_device_bounds(const render_tree& tree, const render_node& body, const agg::trans_affine& base,
                         path_box& device);

// Device pixels per buffer pixel for every effect of the level: the
// smallest power of two that brings the busiest tile's work within the
// budget (1 when it is already within).
int level_effect_coarseness(const render_tree& tree, const agg::trans_affine& to_level,
                            const effect_work_options& options);

} // namespace dorlin
