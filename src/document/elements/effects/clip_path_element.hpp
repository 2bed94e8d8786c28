// "clipPath": its content, filled opaque in clip mode, keeps the parts of
// the element it covers, with antialiased edges, at device resolution.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/filter_element.hpp"
#include "document/transform_about_origin.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

class clip_path_element : public filter_element {
public:
    using filter_element::filter_element;

    // "clipPathUnits", "transform" (of the content, within its units),
    // "transform-origin" and "transform-box" (the clip path's own box is
    // empty, at 0 0: it draws nothing itself), "clip-path" (a clip path
    // cutting this one) and what every effect element takes.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Adds the clipping step as the last child.
    void end_element(loader_services& loader) override;
    const char* name() const override { return "clipPath"; }
    element_kind kind() const override { return element_kind::clip_path; }
    double region_scale() const override { return 1.0; }
    bool region_is_drawing() const override { return true; }
    agg::trans_affine content_transform() const override { return transform_; }
    int content_clip_path() const override { return clip_path_; }
    // Only shapes, text and uses of a shape or a text shape a clip path:
    // groups, switches and uses of anything else add nothing.
    bool draws_child(const element& child, const visit_context& context) const override;

private:
    transform_about_origin origin_;
    // The declared transform turned about the origin.
    agg::trans_affine transform_;
    int clip_path_ = -1;
};

// The clipping step: the element scaled by the content's alpha.
class fe_clip : public filter_primitive {
public:
    using filter_primitive::filter_primitive;
    const char* name() const override { return "fe_clip"; }
    element_kind kind() const override { return element_kind::fe_clip; }
};

} // namespace dorlin
