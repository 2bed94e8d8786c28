// A paint server made ready for one use, as plain data: its geometry, its
// box mapping for the element it paints and the opacity it paints with are
// fixed, so the source is immutable and may paint from several threads at
// once. All that changes per draw, the transform from the server's user
// space to device pixels, is handed in by the renderer, which builds the
// span generator of the source on the stack of the draw.
#pragma once

#include "base/paint_space.hpp"
#include "compile/colour_ramp.hpp"
#include "pictures/raster_picture.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <memory>
#include <variant>

namespace dorlin {

class render_tree;

// Four matrices take a device pixel to a server's canonical space: the
// inverse of the current transform (device to user space), the inverse of
// the server's own transform attribute (C), the inverse of the element-box
// mapping for bounding-box units (B), and the server's geometry (A). These
// are A, B and C; C all zero is unset.
struct paint_matrices {
    agg::trans_affine geometry;
    agg::trans_affine box;
    agg::trans_affine user{0, 0, 0, 0, 0, 0};

    // D, from a transform `current` from the server's user space to device
    // pixels: C then B for patterns, whose tile and content live in the
    // space of their transform; B then C (`box_first`) for gradients, whose
    // transform applies within the box they are stretched over.
    agg::trans_affine compose(const agg::trans_affine& current, bool box_first) const;
};

// A gradient as placed: the ramp under the opacity of the use, and the
// function that turns a canonical point into a position on it.
struct placed_gradient {
    // Along the vector; from a focus to the circle about the centre; over
    // the cone from a focus circle to the circle.
    enum shape_type : std::uint8_t { axis, focal, cone };
    shape_type shape = axis;
    spread_method spread = spread_method::pad;
    // The circle's radius, the focus as an offset from the centre and the
    // focus circle's radius, in the gradient's own units (focal and cone).
    double r = 0, fx = 0, fy = 0, fr = 0;
    paint_matrices matrices;
    colour_ramp ramp;
};

struct pattern_placement {
    agg::rect_d tile{0, 0, -1, -1};     // in tile space
    agg::trans_affine content_to_tile;  // content units onto tile space
    agg::trans_affine tile_to_user;     // the pattern transform
};

// A pattern as placed: its compiled content, the tile and the content's
// place in it on the element's box, the pattern transform and the opacity
// of the use. Each draw renders one cell of the content at the device
// resolution of that draw and repeats it.
struct placed_pattern {
    std::shared_ptr<const render_tree> content;
    pattern_placement placement;
    double opacity = 1.0;
};

// A raster picture as the paint of its own rectangle: `picture_to_user`
// maps texel units (0..width, 0..height) onto the element's user space.
struct placed_picture {
    std::shared_ptr<const raster_picture> picture;
    agg::trans_affine picture_to_user;
};

struct paint_source {
    std::variant<placed_gradient, placed_pattern, placed_picture> placed;
};

} // namespace dorlin
