// An effect element made ready for the render tree: its steps in order,
// found once by walking its primitives. Applying it computes the effect
// region at the place of use, runs the steps over named buffers of that
// region and lays the result onto the canvas.
#pragma once

#include "compile/filter_plan.hpp"
#include "compile/effect_application.hpp"

#include <vector>

namespace dorlin {

class filter_element;
class filter_primitive;

class compiled_effect : public effect_program {
public:
    compiled_effect(const filter_element& element, filter_plan plan);

    void apply(const effect_application& place) const override;

    const filter_element& element() const { return element_; }
    const std::vector<const filter_primitive*>& steps() const { return plan_.steps; }
    const filter_plan& plan() const { return plan_; }
    // Whether a step asks for the effect's own content (clip paths, masks).
    bool reads_content() const override;
    bool reads_element_paint() const override;
    bool clips() const override;

private:
    const filter_element& element_;
    filter_plan plan_;
    // A filter that finds no step to run, of its own or borrowed, hides
    // its element, as does a step written in error; group opacity has no
    // steps and only lays the drawing on.
    bool hides_element_ = false;
};

} // namespace dorlin
