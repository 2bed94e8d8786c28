// "feDisplacementMap": each result pixel is the input pixel at an offset
// read from the map ("in2"): scale x (channel - 0.5) along each axis, the
// channels chosen by xChannelSelector and yChannelSelector, taken without
// their alpha applied. The input is sampled at the nearest pixel.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_displacement_map : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feDisplacementMap"; }
    element_kind kind() const override { return element_kind::fe_displacement_map; }
    int input_count() const override { return 2; }
    double scale() const { return scale_; }
    int x_channel() const { return x_channel_; }
    int y_channel() const { return y_channel_; }

private:
    double scale_ = 0.0;
    int x_channel_ = 3; // R, G, B, A: 0..3
    int y_channel_ = 3;
};

} // namespace dorlin
