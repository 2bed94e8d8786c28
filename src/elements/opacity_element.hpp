// Group opacity, made for an "opacity" attribute below 1. Its cover byte
// (0..254) is the alpha with which the element's offscreen drawing is laid
// onto the canvas; cover 0 draws nothing.
#pragma once

#include "elements/effect_element.hpp"

namespace dorlin {

class opacity_element : public effect_element {
public:
    opacity_element(element* owner, int depth, unsigned cover) : effect_element(owner, depth), cover_(cover) {}

    const char* name() const override { return "opacity"; }
    void render_with_effect(graphic_element& target, canvas& on, unsigned cover) override;

    unsigned cover() const { return cover_; }

private:
    unsigned cover_;
};

} // namespace dorlin
