#include "compile/compiled_effect.hpp"

#include "document/elements/effects/filter_element.hpp"
#include "document/elements/effects/filter_primitive.hpp"
#include "render/effects/req_filter.hpp"

#include <cstring>

namespace dorlin {

compiled_effect::compiled_effect(const filter_element& element, filter_plan plan)
    : element_(element), plan_(std::move(plan)),
      hides_element_(plan_.steps.empty() && std::strcmp(element.name(), "filter") == 0)
{
    for (const filter_primitive* s : plan_.steps) hides_element_ = hides_element_ || s->disables_filter();
}

bool compiled_effect::reads_content() const
{
    for (const filter_primitive* s : plan_.steps)
        if (s->reads_content()) return true;
    return false;
}

bool compiled_effect::reads_element_paint() const
{
    for (const std::vector<int>& inputs : plan_.inputs)
        for (int in : inputs)
            if (in == filter_source::fill_paint || in == filter_source::stroke_paint) return true;
    return false;
}

bool compiled_effect::clips() const { return element_.is_a("clipPath"); }

void compiled_effect::apply(const effect_application& place) const
{
    if (hides_element_) return;
    if (place.culls() && !req_filter::may_reach_canvas(element_, place)) return;
    req_filter effect(element_, place, &plan_);
    if (effect.region().empty()) return;
    effect.run();
    effect.lay_onto_canvas();
}

} // namespace dorlin
