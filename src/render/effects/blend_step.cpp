// feBlend: "in" laid over "in2" with a blend mode.
#include "render/effects/blend_modes.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

namespace dorlin {

void run(req_filter& effect, const effect_step& step, const blend_step& op)
{
    // When the effect doesn't run its graph, pass_input takes over and no blending happens here.
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& source = effect.input(0);
    const rendering_buffer& backdrop = effect.input(1);
    rendering_buffer& out = effect.output();
    // Input 0 is the source and input 1 the backdrop. The output area is narrowed by both in turn,
    // since each pixel visited reads from both.
    for_each_pixel(out, within(within(effect.output_area(), source), backdrop), [&](int j, int i) {
        write_premultiplied(pixel_at(out, j, i), blend_pixel(op.mode, read_premultiplied(pixel_at(backdrop, j, i)),
                                                             read_premultiplied(pixel_at(source, j, i))));
    });
}

} // namespace dorlin
