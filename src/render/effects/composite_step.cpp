// feComposite: "in" combined with "in2" by a Porter-Duff operator or by
// k1 i1 i2 + k2 i1 + k3 i2 + k4 on the premultiplied channels.
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

namespace dorlin {

namespace {

// The weights of (i1, i2) for a Porter-Duff operator: r = fa i1 + fb i2.
void weights(composite_operator op, float a1, float a2, float& fa, float& fb)
{
    using o = composite_operator;
    switch (op) {
    case o::over: fa = 1, fb = 1 - a1; return;
    case o::in: fa = a2, fb = 0; return;
    case o::out: fa = 1 - a2, fb = 0; return;
    case o::atop: fa = a2, fb = 1 - a1; return;
    case o::xor_: fa = 1 - a2, fb = 1 - a1; return;
    default: fa = 1, fb = 1; return;
    }
}

} // namespace

void run(req_filter& effect, const effect_step& step, const composite_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& first = effect.input(0);
    const rendering_buffer& second = effect.input(1);
    rendering_buffer& out = effect.output();
    const float k1 = float(op.k[0]), k2 = float(op.k[1]), k3 = float(op.k[2]), k4 = float(op.k[3]);
    for_each_pixel(out, within(within(effect.output_area(), first), second), [&](int j, int i) {
        const channel_values a = read_premultiplied(pixel_at(first, j, i));
        const channel_values b = read_premultiplied(pixel_at(second, j, i));
        channel_values r;
        if (op.op == composite_operator::arithmetic) {
            for (int k = 0; k < 4; ++k) r[k] = k1 * a[k] * b[k] + k2 * a[k] + k3 * b[k] + k4;
        } else {
            float fa = 0, fb = 0;
            weights(op.op, a.a, b.a, fa, fb);
            for (int k = 0; k < 4; ++k) r[k] = fa * a[k] + fb * b[k];
        }
        write_premultiplied(pixel_at(out, j, i), r);
    });
}

} // namespace dorlin
