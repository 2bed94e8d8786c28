// Base of the paint servers (gradients and patterns): elements of kind
// "painter" that colour runs of device pixels for a fill or a stroke.
//
// The canvas sets the server's transform and opacity before each use, lets
// it prepare once the path has cells, and asks it for the colours of every
// span. A server that has not been prepared paints nothing.
#pragma once

#include "elements/element.hpp"
#include "render/color.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <cstring>

namespace dorlin {

class paint_server : public element {
public:
    using element::element;

    bool is_a(const char* kind) const override { return std::strcmp(kind, "painter") == 0 || element::is_a(kind); }

    // Once per fill or stroke, after the path is in the rasteriser.
    virtual void prepare_spans() {}
    // `length` straight colours for the device pixels (x, y) .. (x + length - 1, y).
    virtual void generate(rgba8* /*span*/, int /*x*/, int /*y*/, unsigned /*length*/) {}
    // Maps the unit square onto the element's box (bounding-box units).
    virtual void set_box(const agg::rect_d& /*box*/) {}
    // The transform from the server's user space to device pixels, and the
    // fill or stroke opacity (unclamped).
    virtual void set_transform(const agg::trans_affine& /*current*/, double /*opacity*/) {}
    // User-space units: no box mapping.
    virtual void reset_box() {}

    bool prepared() const { return prepared_; }
    // Whether the server's geometry or content is in bounding-box units.
    bool uses_box() const { return units_ == box_units || content_units_ == box_units; }

protected:
    static constexpr int box_units = 1;
    static constexpr int user_units = 0;
    static constexpr int unset_units = -1;

    int units_ = unset_units;
    int content_units_ = unset_units;
    bool prepared_ = false;
};

} // namespace dorlin
