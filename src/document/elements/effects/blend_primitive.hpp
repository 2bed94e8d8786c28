// "feBlend": "in" laid over "in2" with a blend mode.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_blend : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    // "mode" and "in2".
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feBlend"; }
    element_kind kind() const override { return element_kind::fe_blend; }
    int input_count() const override { return 2; }
    blend_mode mode() const { return mode_; }

private:
    blend_mode mode_ = blend_mode::normal;
};

} // namespace dorlin
