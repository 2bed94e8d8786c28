/*
 * Returns before run() and lay_onto_canvas() when the program hides the element, the culling test
 * rules the canvas out, or the region is empty.
 */
#include "render/effects/apply_effect.hpp"

#include "render/effects/req_filter.hpp"

namespace dorlin {

void apply_effect(const effect_program& program, const effect_application& place)
{
    if (program.hides_element) return;
    if (place.culls() && !req_filter::may_reach_canvas(program.frame, place)) return;
    req_filter effect(program.frame, place, &program.plan);
    if (effect.region().empty()) return;
    effect.run();
    effect.lay_onto_canvas();
}

} // namespace dorlin
