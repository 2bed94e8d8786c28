// One colour stop of a gradient: a position on the ramp, a colour and an
// opacity that replaces the colour's alpha. A stop's "currentColor" and
// "inherit" name the colours of its own ancestors in the document (its
// gradient and above), never those of the element the gradient paints, so
// they are settled once, when the gradient is prepared.
#pragma once

#include "document/colour_property.hpp"
#include "document/elements/structure/element.hpp"
#include "base/color.hpp"

namespace dorlin {

class stop_element : public element {
public:
    using element::element;

    // "offset" (a number, or a percentage as a fraction; anything else is
    // 0), "stop-color", "stop-opacity"; anything else as a plain element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void end_element(loader_services& loader) override;
    const char* name() const override { return "stop"; }
    element_kind kind() const override { return element_kind::stop; }

    // Settles a "currentColor" or "inherit" stop colour from the stop's
    // ancestors.
    void resolve_colour(const attribute_table& table);

    double offset() const { return offset_; }
    const rgba8& colour() const { return colour_; }
    double opacity() const { return opacity_; }

private:
    double offset_ = 0.0;
    colour_property stop_colour_;
    rgba8 colour_{0, 0, 0, 255};
    double opacity_ = 1.0;
};

} // namespace dorlin
