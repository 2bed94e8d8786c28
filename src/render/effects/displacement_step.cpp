// feDisplacementMap: each result pixel is the input pixel at an offset
// read from the map ("in2"), sampled at the nearest pixel.
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

pixel_reach reach(const displacement_step& op, const agg::trans_affine& m)
{
    // The offset is at most half the scale along each axis of the units.
    const double s = std::fabs(op.scale) / 2.0;
    return {s * (std::fabs(m.sx) + std::fabs(m.shx)) + 1.0, s * (std::fabs(m.shy) + std::fabs(m.sy)) + 1.0};
}

void run(req_filter& effect, const effect_step& step, const displacement_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& in = effect.input(0);
    const rendering_buffer& map = effect.input(1);
    rendering_buffer& out = effect.output();
    const agg::trans_affine& m = effect.primitive_transform();
    const int w = int(in.width()), h = int(in.height());
    const double scale = op.scale;
    for_each_pixel(out, within(effect.output_area(), map), [&](int j, int i) {
        const channel_values c = unpremultiplied(read_premultiplied(pixel_at(map, j, i)));
        const double ux = scale * (c[op.x_channel] - 0.5), uy = scale * (c[op.y_channel] - 0.5);
        const double x = std::floor(j + m.sx * ux + m.shx * uy + 0.5);
        const double y = std::floor(i + m.shy * ux + m.sy * uy + 0.5);
        if (!(x >= 0.0 && y >= 0.0 && x < w && y < h)) return;
        const int sj = int(x), si = int(y);
        std::memcpy(pixel_at(out, j, i), pixel_at(in, sj, si), bytes_per_pixel);
    });
}

} // namespace dorlin
