// "mask": its content, drawn as it is, scales the element by its luminance
// times its alpha.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/filter_element.hpp"

namespace dorlin {

class mask_element : public filter_element {
public:
    using filter_element::filter_element;

    // "maskUnits", "maskContentUnits", "mask-type" and what every effect
    // element takes.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Adds the masking step as the last child.
    void end_element(loader_services& loader) override;
    const char* name() const override { return "mask"; }
    element_kind kind() const override { return element_kind::mask; }
    double region_scale() const override { return 1.0; }
    bool defaults_each_side() const override { return true; }
    // A mask on the mask scales its coverage: its content masked.
    int content_clip_path() const override { return mask_; }

private:
    // "mask-type: alpha": the content's alpha alone is the coverage.
    bool alpha_ = false;
    int mask_ = -1;
};

// The masking step: the element scaled by the content's luminance times
// its alpha, or for an alpha mask by the alpha alone.
class fe_mask : public filter_primitive {
public:
    fe_mask(element* parent, int depth, bool alpha) : filter_primitive(parent, depth), alpha_(alpha) {}
    const char* name() const override { return "fe_mask"; }
    element_kind kind() const override { return element_kind::fe_mask; }
    bool alpha() const { return alpha_; }

private:
    bool alpha_;
};

} // namespace dorlin
