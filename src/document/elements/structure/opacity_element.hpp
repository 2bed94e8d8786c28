// An element's group, made for an "opacity" below 1, a blend mode other
// than normal or "isolation: isolate". Its cover byte (0..255) is the alpha
// with which the element's offscreen drawing is laid onto the canvas, with
// the element's blend mode; cover 0 draws nothing. The offscreen drawing starts
// transparent, so what blends inside it blends with nothing outside. Its
// region is all the element draws, never beyond the canvas's draw area.
#pragma once

#include "document/elements/effects/filter_element.hpp"

namespace dorlin {

class opacity_element : public filter_element {
public:
    opacity_element(element* owner, int depth, unsigned cover) : filter_element(owner, depth), cover_(cover)
    {
        set_region_units(effect_units::object_bounding_box);
    }

    const char* name() const override { return "opacity"; }
    element_kind kind() const override { return element_kind::opacity; }
    double region_scale() const override { return 1.0; }
    bool region_is_drawing() const override { return true; }

    unsigned cover() const { return cover_; }

private:
    unsigned cover_;
};

} // namespace dorlin
