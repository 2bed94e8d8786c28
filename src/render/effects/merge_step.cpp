// feMerge: its feMergeNode inputs laid over one another in order, the
// first at the bottom.
#include "render/effects/composite.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"

namespace dorlin {

void run(req_filter& effect, const effect_step& step, const merge_step&)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    rendering_buffer& out = effect.output();
    for (int k = 0; k < int(step.inputs.size()); ++k) composite_over(out, effect.input(k));
}

} // namespace dorlin
