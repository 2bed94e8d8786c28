// Applies a compiled effect at one place of the render tree: computes the
// effect region there, runs the steps over named buffers of that region
// and lays the result onto the canvas.
#pragma once

#include "compile/effect_application.hpp"
#include "compile/effect_program.hpp"

namespace dorlin {

void apply_effect(const effect_program& program, const effect_application& place);

} // namespace dorlin
