// Draws a render tree onto a raster canvas. A renderer holds only the state
// of one render (the paint transform in force, the culling region, scratch
// space for index queries); the tree is only read, so any number of
// renderers may draw one tree at once, each on a canvas of its own.
//
// Culling is conservative: a node is skipped only when its box, moved to
// the device and grown by a few pixels, misses the canvas's draw area, so
// everything that would have left a pixel on the canvas is still drawn.
#pragma once

#include "render/raster_canvas.hpp"
#include "compile/render_tree.hpp"

#include <vector>

namespace dorlin {

class tree_renderer {
public:
    tree_renderer(const render_tree& tree, raster_canvas& canvas);

    // The whole tree with `base` mapping document space onto the canvas.
    void render(const agg::trans_affine& base) { draw_node(render_tree::root, base); }
    // One node and what is under it.
    void draw_node(std::uint32_t index, const agg::trans_affine& base);
    // With culling off every node is drawn, however far from the canvas: the
    // render a culled one must equal.
    void set_culling(bool on) { cull_ = on && canvas_.contour_width() == 0.0; }

    // What is under one node, without the node's own transform or effect.
    void render_contents(std::uint32_t index, const agg::trans_affine& base) { render_children(tree_.node(index), base); }
    // Drawing what a node of another render of the same tree holds (an
    // effect's element), in the context spaces in force there.
    void continue_contexts(const context_spaces& outer) { contexts_ = outer; }

private:
    void render_children(const render_node& parent, const agg::trans_affine& base);
    bool may_reach(const render_node& n, const agg::trans_affine& base) const;
    // The region of the parent's space that can reach the draw area;
    // false when the base can't be inverted.
    bool local_region(const agg::trans_affine& base, path_box& region) const;
    void apply_effect(const render_node& n, const agg::trans_affine& base);
    void clip_to_viewport(const render_node& n, const agg::trans_affine& base);
    void draw_document(const render_node& n, const agg::trans_affine& base);

    const render_tree& tree_;
    raster_canvas& canvas_;
    const agg::trans_affine* paint_transform_ = nullptr;
    context_spaces contexts_;
    bool cull_ = true;
    path_box area_;
};

} // namespace dorlin
