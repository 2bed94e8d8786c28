// Documents drawn as tiles are: compiled into a render tree once, then the
// tree drawn onto a raster canvas.
#pragma once

#include "compile/document_compiler.hpp"
#include "document/document_root.hpp"
#include "render/raster_canvas.hpp"
#include "render/tree_renderer.hpp"

namespace dorlin::testing {

// The whole document onto `target`, cleared to `background`, `base` mapping
// document space onto its pixels.
inline void draw_document(document_root& root, rendering_buffer& target, const agg::trans_affine& base,
                          const rgba8& background, double contour_width = 0.0)
{
    const std::unique_ptr<render_tree> tree = compile_document(root);
    raster_canvas canvas(target, agg::rect_d(0, 0, target.width(), target.height()), background);
    canvas.set_contour_width(contour_width);
    tree_renderer(*tree, canvas).render(base);
}

} // namespace dorlin::testing
