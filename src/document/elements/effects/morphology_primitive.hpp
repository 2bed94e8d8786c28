// "feMorphology": each channel of the premultiplied input replaced by its
// least ("erode") or greatest ("dilate") value over a box of radius
// (rx, ry) around the pixel; beyond the buffer the input is transparent.
// The box is separable, and each pass costs a constant amount per pixel
// whatever the radius (running extremes over blocks of the box's width).
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_morphology : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    // "operator" and "radius" (one value for both axes, or two).
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feMorphology"; }
    element_kind kind() const override { return element_kind::fe_morphology; }
    bool dilates() const { return dilate_; }
    double rx() const { return rx_; }
    double ry() const { return ry_; }

private:
    bool dilate_ = false;
    double rx_ = 0.0;
    double ry_ = 0.0;
};

} // namespace dorlin
