/*
 * Picks a step's code by the type its variant holds, answers questions about its reads from the
 * same variant, and holds the fallback that hands an input on.
 */
#include "render/effects/effect_steps.hpp"

#include "render/effects/composite.hpp"
#include "render/effects/req_filter.hpp"

namespace dorlin {

void run_step(req_filter& effect, const effect_step& step)
{
    std::visit([&](const auto& op) { run(effect, step, op); }, step.operation);
}

pixel_reach step_reach(const effect_step& step, const agg::trans_affine& m)
{
    // A kind without a reach overload of its own falls to the header's template and gets {0, 0},
    // so one that reads neighbours must declare its own there.
    return std::visit([&](const auto& op) { return reach(op, m); }, step.operation);
}

bool reads_whole_input(const effect_step& step)
{
    const auto* convolve = std::get_if<convolve_step>(&step.operation);
    return convolve && convolve->edges == edge_mode::wrap;
}

bool moves_pixels_only(const effect_step& step)
{
    return std::holds_alternative<offset_step>(step.operation) || std::holds_alternative<merge_step>(step.operation) ||
           std::holds_alternative<tile_step>(step.operation);
}

void pass_input(req_filter& effect, const effect_step& step)
{
    if (effect.runs_graph()) {
        copy_pixels(effect.output(), effect.input(0));
        return;
    }
    named_buffer& in = effect.buffer(step.in.c_str());
    named_buffer& out = effect.buffer(step.result.c_str());
    // When both names give one buffer the pixels are already in place; laying them over themselves
    // would make translucent ones more opaque.
    if (&in != &out) composite_over(out.image()->rbuf(), in.image()->rbuf());
}

void run(req_filter& effect, const effect_step& step, const pass_step&) { pass_input(effect, step); }

} // namespace dorlin
