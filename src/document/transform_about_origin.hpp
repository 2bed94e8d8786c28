// An element's transform, its transform-origin and transform-box, and the
// transform as it applies: translate(o) M translate(-o) for the declared
// transform M and the origin o placed in the reference box, whose size the
// percentages of M's translations are of. Every element
// that takes a transform turns it here, so the same declarations give the
// same matrix, bit for bit, on shapes, groups, clip paths and paint
// servers.
#pragma once

#include "syntax/transform_origin_reader.hpp"
#include "syntax/transform_reader.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

class element;
class loader_services;

class transform_about_origin {
public:
    // Reads "transform-origin" and "transform-box" of `owner`, lengths
    // against its basis; false for any other name. "initial" and "unset"
    // give the initial values. An unreadable value is no declaration: what
    // was set stays, and `changed` is false.
    bool read(loader_services& loader, const element& owner, const char* name, const char* value, bool& changed);

    // Whether the origin or the transform's percentages are of the
    // element's own box (fill-box or stroke-box), which only a measure of
    // the element gives. Without a declared transform nothing turns, and
    // nothing need be measured.
    bool in_own_box() const { return transform_declared_ && box_ != transform_box::view_box; }
    bool of_stroke_box() const { return box_ == transform_box::stroke_box; }

    // Places the origin in `box`, the element's own box as measured, and
    // takes its size; whether the transform turned changed.
    bool place_in(const agg::rect_d& box);

    // The transform as declared, the identity until one is; percentages
    // in it are of the box that transform-box names, the nearest viewport
    // as `basis` gives it, or the element's own box once placed (empty
    // until then).
    void declare(const box_transform& m, const length_basis& basis);
    void declare(const agg::trans_affine& m)
    {
        declared_ = box_transform{m};
        transform_declared_ = true;
    }
    // The declared transform turned about the origin.
    agg::trans_affine turned() const;

private:
    void take_view_size(const length_basis& basis);
    // The origin in `box`, the reference box in user space.
    agg::point_d point_in(const agg::rect_d& box) const;

    box_transform declared_;
    bool transform_declared_ = false;
    transform_origin origin_;
    transform_box box_ = transform_box::view_box;
    // The origin as the declarations place it: in the box of the nearest
    // viewport, which starts at 0 0 of its user space and has the size of
    // its view box, or of the viewport without one. An origin in the
    // element's own box is placed in an empty box at 0 0 until the element
    // is measured (place_in), and stays there for one that has no geometry.
    agg::point_d point_{0.0, 0.0};
    // The sizes of the nearest viewport and of the element's own box.
    agg::point_d view_size_{0.0, 0.0};
    agg::point_d own_size_{0.0, 0.0};
};

} // namespace dorlin
