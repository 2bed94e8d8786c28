// One colour stop of a gradient: a position on the ramp, a colour and an
// opacity that replaces the colour's alpha when the stop's tag ends.
#pragma once

#include "document/elements/structure/element.hpp"
#include "base/color.hpp"

namespace dorlin {

class stop_element : public element {
public:
    using element::element;

    // "offset" (0 .. 1, percentages as fractions), "stop-color",
    // "stop-opacity"; anything else as a plain element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void end_element(loader_services& loader) override;
    const char* name() const override { return "stop"; }
    element_kind kind() const override { return element_kind::stop; }

    double offset() const { return offset_; }
    const rgba8& colour() const { return colour_; }
    double opacity() const { return opacity_; }

private:
    double offset_ = -1.0;
    rgba8 colour_{0, 0, 0, 255};
    double opacity_ = 1.0;
};

} // namespace dorlin
