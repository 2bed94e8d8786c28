// feDropShadow: the input over its own silhouette, flooded with
// flood-color at flood-opacity, blurred by stdDeviation and moved by
// (dx, dy).
#include "render/effects/color_space.hpp"
#include "render/effects/composite.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/gaussian_blur.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

#include <cmath>

namespace dorlin {

pixel_reach reach(const drop_shadow_step& op, const agg::trans_affine& m)
{
    int x = 0, y = 0;
    pixel_shift(m, op.dx, op.dy, x, y);
    const pixel_reach blur = blur_reach(m, op.x_deviation, op.y_deviation);
    return {std::fabs(double(x)) + blur.x + 1.0, std::fabs(double(y)) + blur.y + 1.0};
}

void run(req_filter& effect, const effect_step& step, const drop_shadow_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    int x = 0, y = 0;
    pixel_shift(effect.primitive_transform(), op.dx, op.dy, x, y);
    // The silhouette in the shadow's colour, moved into place ...
    float c[4];
    straight_color(op.flood, effect.working_space(), c);
    using order = agg::order_bgra;
    const pixel_rect moved = within({x, y, x + int(in.width()) - 1, y + int(in.height()) - 1}, out);
    for_each_pixel(out, moved, [&](int j, int i) {
        const float a = pixel_at(in, j - x, i - y)[order::A] / 255.0f * c[3];
        write_premultiplied(pixel_at(out, j, i), {c[0] * a, c[1] * a, c[2] * a, a});
    });
    // ... blurred, under the input.
    if (op.x_deviation >= 0.0 && op.y_deviation >= 0.0) {
        unsigned rx = 0, ry = 0;
        blur_radii(effect.primitive_transform(), op.x_deviation, op.y_deviation, rx, ry);
        blur_pixels(out, rx, ry);
    }
    composite_over(out, in);
}

} // namespace dorlin
