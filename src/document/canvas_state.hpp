// The canvas state an element draws its content in: its transform applied
// before the current one, its own attribute entries over the current
// record. Both are restored when the state ends, so siblings see the
// parent's state again.
#pragma once

#include "document/elements/structure/graphic_element.hpp"
#include "document/canvas.hpp"

namespace dorlin {

class canvas_state {
public:
    canvas_state(canvas& target, const graphic_element& owner)
        : canvas_(target), transform_(target.base_transform()), record_(target.record())
    {
        agg::trans_affine m = owner.transform();
        m *= transform_; // the element's own matrix applies first
        target.set_base_transform(m);
        owner.apply_own_attributes(target, target.record());
        target.enter_state(owner);
    }
    ~canvas_state()
    {
        canvas_.leave_state();
        canvas_.record() = record_;
        canvas_.set_base_transform(transform_);
    }
    canvas_state(const canvas_state&) = delete;
    canvas_state& operator=(const canvas_state&) = delete;

private:
    canvas& canvas_;
    const agg::trans_affine transform_;
    const attribute_record record_;
};

} // namespace dorlin
