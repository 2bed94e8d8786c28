// "feBlend": "in" laid over "in2" with a blend mode.
#pragma once

#include "render/effects/blend_modes.hpp"
#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_blend : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    // "mode" and "in2".
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    const char* name() const override { return "feBlend"; }
    void process(req_filter& effect) const override;
    int input_count() const override { return 2; }

private:
    blend_mode mode_ = blend_mode::normal;
};

} // namespace dorlin
