// "mask": its content, drawn as it is, scales the element by its luminance
// times its alpha.
#pragma once

#include "effects/coverage_primitive.hpp"
#include "effects/filter_element.hpp"

namespace dorlin {

class mask_element : public filter_element {
public:
    using filter_element::filter_element;

    // "maskUnits", "maskContentUnits" and what every effect element takes.
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    // Adds the masking step as the last child.
    void end_element(document_loader& loader) override;
    const char* name() const override { return "mask"; }
    double region_scale() const override { return 1.0; }
};

// Luminance weights in 1/256 (77 + 150 + 29 = 256) of the stored,
// premultiplied channels, times the alpha; opaque white gives 254.
class fe_mask : public coverage_primitive {
public:
    using coverage_primitive::coverage_primitive;
    const char* name() const override { return "fe_mask"; }

protected:
    const char* content_name() const override { return "#mask"; }
    unsigned coverage(const agg::int8u* pixel) const override;
};

} // namespace dorlin
