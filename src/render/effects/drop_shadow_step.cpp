// feDropShadow: the input over its own silhouette, flooded with
// flood-color at flood-opacity, blurred by stdDeviation and moved by
// (dx, dy).
#include "render/effects/color_space.hpp"
#include "render/effects/composite.hpp"
#include "render/effects/edge_extended_blur.hpp"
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
    // Only the step's area of the result is kept; the triangular kernel
    // makes it of the pixels within its radii and no others, the recursive
    // blur of whole rows and columns.
    const pixel_rect needed = effect.output_area();
    if (needed.empty()) return;
    const bool blurs = op.x_deviation >= 0.0 && op.y_deviation >= 0.0;
    unsigned rx = 0, ry = 0;
    if (blurs) blur_radii(effect.primitive_transform(), op.x_deviation, op.y_deviation, rx, ry);
    pixel_rect read = needed;
    if (uses_recursive_blur(rx, ry)) read = {0, 0, int(out.width()) - 1, int(out.height()) - 1};
    else if (blurs) read = {needed.x1 - int(rx) - 1, needed.y1 - int(ry) - 1, needed.x2 + int(rx) + 1, needed.y2 + int(ry) + 1};
    int x = 0, y = 0;
    pixel_shift(effect.primitive_transform(), op.dx, op.dy, x, y);
    // The silhouette in the shadow's colour, moved into place ...
    float c[4];
    straight_color(op.flood, effect.working_space(), c);
    using order = agg::order_bgra;
    const pixel_rect moved = intersect(within({x, y, x + int(in.width()) - 1, y + int(in.height()) - 1}, out), read);
    for_each_pixel(out, moved, [&](int j, int i) {
        const float a = pixel_at(in, j - x, i - y)[order::A] / 255.0f * c[3];
        write_premultiplied(pixel_at(out, j, i), {c[0] * a, c[1] * a, c[2] * a, a});
    });
    // ... blurred as the buffer's own pixels, its ends repeated (the alpha
    // alone where the colour is 0, as a black shadow's is), under the
    // input.
    if (blurs) {
        const pixel_rect beyond_the_buffer{-1, -1, int(out.width()), int(out.height())};
        blur_with_edges(out, out, beyond_the_buffer, edge_mode::none, rx, ry, needed);
    }
    composite(out, in, 0, 0, needed, 255);
}

} // namespace dorlin
