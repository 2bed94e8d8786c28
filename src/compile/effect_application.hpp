// Where the render tree meets the effects: an effect (group opacity, clip
// path, mask, filter) applied to one element at one place of the tree. The
// effect asks the place for the canvas it is laid onto, the element's
// bounds, and for offscreen drawings of the element and of its own content;
// the tree answers from its compiled nodes.
#pragma once

#include "compile/draw_item.hpp"
#include "compile/effect_program.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

class raster_canvas;

// The element an effect is applied to, as the compile found it.
struct effect_target {
    // Untransformed bounds of the element's geometry.
    agg::rect_d box{0, 0, -1, -1};
    // The element's own transform.
    agg::trans_affine transform;
    // 1..255: the alpha of the final composite (group opacity), else 255.
    unsigned cover = 255;
    // The element's fill and stroke, for a filter that reads them; none
    // otherwise.
    paint_choice fill_paint;
    paint_choice stroke_paint;
};

class effect_application {
public:
    // The canvas the effect's result is laid onto, and the transform in
    // force there (the element's own transform not included).
    virtual raster_canvas& canvas() const = 0;
    virtual const agg::trans_affine& base() const = 0;
    virtual const effect_target& target() const = 0;
    // Bounds of the element's geometry with `to_device` in place of its
    // own transform; (0, 0, -1, -1) when it has none.
    virtual agg::rect_d target_bounds(const agg::trans_affine& to_device) const = 0;
    // A device box (under `base()`) that holds everything the element can
    // draw, stroke and markers included; false when the element can draw
    // anywhere (an effect inside it reaches past any box).
    virtual bool drawn_bounds(agg::rect_d& /*device*/) const { return false; }
    // Draws the element, with the effects after this one, onto `on`.
    virtual void draw_element(raster_canvas& on, const agg::trans_affine& base) const = 0;
    // Draws the effect's own content (the shapes of a clip path or mask).
    virtual void draw_content(raster_canvas& on, const agg::trans_affine& base) const = 0;
    // Draws the k-th piece of the effect's content alone; nothing when it
    // has no such piece.
    virtual void draw_content_piece(raster_canvas& /*on*/, const agg::trans_affine& /*base*/, unsigned /*k*/) const {}
    // Whether the effect may be passed by where it can't reach the canvas.
    virtual bool culls() const { return true; }

protected:
    ~effect_application() = default;
};

} // namespace dorlin
