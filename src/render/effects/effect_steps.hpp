// Runs the steps of an effect program on the buffers of one effect
// context. A step's kind chooses its code once per step and tile; each
// kind's code is in a file of its own.
#pragma once

#include "compile/effect_program.hpp"

#include <agg_trans_affine.h>

#include <variant>

namespace dorlin {

class req_filter;

// How far, in buffer pixels, a result pixel reads from its inputs.
struct pixel_reach {
    double x = 0.0;
    double y = 0.0;
};

// A reach that stands for "everything": the step reads its whole input.
constexpr double whole_region_reach = 1e9;

// Steps keep no state of their own: several tiles may run one at once.
void run_step(req_filter& effect, const effect_step& step);
// How far the step reads under the primitive units' transform into the
// buffer.
pixel_reach step_reach(const effect_step& step, const agg::trans_affine& m);
// Whether a pixel of the result may read its inputs anywhere in their
// subregions, past any reach (edges that wrap round to the other side).
bool reads_whole_input(const effect_step& step);
// Steps that only move or stack pixels give the same result in either
// colour space and take their inputs as they come.
bool moves_pixels_only(const effect_step& step);

// The step of no known kind: in a filter its input passed on unchanged; on
// a clip path or mask the input laid over the result when they differ.
// Most kinds do the latter on a clip path or mask too.
void pass_input(req_filter& effect, const effect_step& step);

// A shift (dx, dy) of the primitive units in whole buffer pixels under a
// matrix's linear part; shifts past any buffer are as good as infinite.
void pixel_shift(const agg::trans_affine& m, double dx, double dy, int& x, int& y);

// The code of each kind.
void run(req_filter& effect, const effect_step& step, const pass_step& op);
void run(req_filter& effect, const effect_step& step, const coverage_step& op);
void run(req_filter& effect, const effect_step& step, const blur_step& op);
void run(req_filter& effect, const effect_step& step, const offset_step& op);
void run(req_filter& effect, const effect_step& step, const flood_step& op);
void run(req_filter& effect, const effect_step& step, const merge_step& op);
void run(req_filter& effect, const effect_step& step, const blend_step& op);
void run(req_filter& effect, const effect_step& step, const color_matrix_step& op);
void run(req_filter& effect, const effect_step& step, const component_transfer_step& op);
void run(req_filter& effect, const effect_step& step, const composite_step& op);
void run(req_filter& effect, const effect_step& step, const convolve_step& op);
void run(req_filter& effect, const effect_step& step, const displacement_step& op);
void run(req_filter& effect, const effect_step& step, const drop_shadow_step& op);
void run(req_filter& effect, const effect_step& step, const image_step& op);
void run(req_filter& effect, const effect_step& step, const lighting_step& op);
void run(req_filter& effect, const effect_step& step, const morphology_step& op);
void run(req_filter& effect, const effect_step& step, const tile_step& op);
void run(req_filter& effect, const effect_step& step, const turbulence_step& op);

// The reach of the kinds that read neighbours; the others read the pixel
// itself.
template <class Operation> pixel_reach reach(const Operation&, const agg::trans_affine&) { return {}; }
pixel_reach reach(const blur_step& op, const agg::trans_affine& m);
pixel_reach reach(const offset_step& op, const agg::trans_affine& m);
pixel_reach reach(const convolve_step& op, const agg::trans_affine& m);
pixel_reach reach(const displacement_step& op, const agg::trans_affine& m);
pixel_reach reach(const drop_shadow_step& op, const agg::trans_affine& m);
pixel_reach reach(const lighting_step& op, const agg::trans_affine& m);
pixel_reach reach(const morphology_step& op, const agg::trans_affine& m);
pixel_reach reach(const tile_step& op, const agg::trans_affine& m);

} // namespace dorlin
