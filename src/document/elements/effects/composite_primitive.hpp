// "feComposite": "in" combined with "in2" by a Porter-Duff operator (over,
// in, out, atop, xor, lighter) or by k1 i1 i2 + k2 i1 + k3 i2 + k4 on the
// premultiplied channels ("arithmetic", cut to 0..1 and the colour to the
// alpha).
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_composite : public filter_primitive {
public:
    using op = composite_operator;

    using filter_primitive::filter_primitive;

    // "operator", "k1" .. "k4" and "in2".
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feComposite"; }
    element_kind kind() const override { return element_kind::fe_composite; }
    int input_count() const override { return 2; }
    composite_operator operation() const { return op_; }
    const double* k() const { return k_; }

private:
    op op_ = op::over;
    double k_[4] = {0, 0, 0, 0};
};

} // namespace dorlin
