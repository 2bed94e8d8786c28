// "feOffset": the input moved by (dx, dy) in the primitive units. The shift
// is rounded to whole buffer pixels, so a moved pixel keeps its value.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_offset : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feOffset"; }
    element_kind kind() const override { return element_kind::fe_offset; }
    double dx() const { return dx_; }
    double dy() const { return dy_; }

private:
    double dx_ = 0.0;
    double dy_ = 0.0;
};

} // namespace dorlin
