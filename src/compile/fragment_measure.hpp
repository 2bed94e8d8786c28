// The bounds of an element as the measure walk found them, under any
// matrix: the box of every path's flattened curve moved to the device, the
// element's own transform replaced by the matrix. Effects ask it for the
// device bounds of the element they apply to, at every place they apply.
#pragma once

#include "compile/render_tree.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

// `fragment` is a container of the element as measured; its first node's
// own transform is replaced by `replacement`. (0, 0, -1, -1) when nothing
// in it has vertices.
agg::rect_d measure_fragment(const render_tree& tree, std::uint32_t fragment, const agg::trans_affine& replacement);

} // namespace dorlin
