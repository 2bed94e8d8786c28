#include "effects/compiled_effect.hpp"

#include "effects/filter_element.hpp"
#include "effects/filter_primitive.hpp"
#include "effects/req_filter.hpp"

namespace dorlin {

bool compiled_effect::reads_content() const
{
    for (const filter_primitive* s : plan_.steps)
        if (s->reads_content()) return true;
    return false;
}

void compiled_effect::apply(const effect_application& place) const
{
    if (place.culls() && !req_filter::may_reach_canvas(element_, place)) return;
    req_filter effect(element_, place, &plan_);
    if (effect.region().empty()) return;
    effect.run();
    effect.lay_onto_canvas();
}

} // namespace dorlin
