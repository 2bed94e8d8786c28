// Group opacity, made for an "opacity" attribute below 1. Its cover byte
// (0..254) is the alpha with which the element's offscreen drawing is laid
// onto the canvas; cover 0 draws nothing. Its region is all the element
// draws, never beyond the canvas's draw area.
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
    double region_scale() const override { return 1.0; }
    bool region_is_drawing() const override { return true; }

    unsigned cover() const { return cover_; }

private:
    unsigned cover_;
};

} // namespace dorlin
