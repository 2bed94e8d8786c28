// feConvolveMatrix: each result pixel the sum of its neighbours weighted
// by the kernel (turned half a turn, as a convolution does), divided by the
// divisor, plus the bias. Neighbours are a kernel unit apart: one buffer
// pixel, or kernelUnitLength in the primitive units.
#include "render/effects/edge_mode.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

// Units past any buffer act as one pixel apart from nothing.
constexpr double max_step = double(1 << 20);

int pixel_step(double unit, double scale)
{
    if (!(unit > 0.0)) return 1;
    return int(std::fmax(1.0, std::fmin(max_step, std::round(unit * scale))));
}

// Pixels between neighbours along each axis.
void steps(const convolve_step& op, const agg::trans_affine& m, int& sx, int& sy)
{
    sx = pixel_step(op.unit_x, std::hypot(m.sx, m.shy));
    sy = pixel_step(op.unit_y, std::hypot(m.shx, m.sy));
}

} // namespace

pixel_reach reach(const convolve_step& op, const agg::trans_affine& m)
{
    // Wrapping brings in pixels from the far side of the region.
    if (op.edges == edge_mode::wrap) return {whole_region_reach, whole_region_reach};
    int sx = 1, sy = 1;
    steps(op, m, sx, sy);
    return {double(std::max(op.target_x, op.order_x - 1 - op.target_x)) * sx + 1.0,
            double(std::max(op.target_y, op.order_y - 1 - op.target_y)) * sy + 1.0};
}

void run(req_filter& effect, const effect_step&, const convolve_step& op)
{
    if (!effect.runs_graph() || !op.valid) return;
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    int sx = 1, sy = 1;
    steps(op, effect.primitive_transform(), sx, sy);
    // The edges are those of the filter region within the buffer.
    const pixel_rect edges = within(effect.filter_area(), in);
    if (edges.empty()) return;
    const float scale = float(1.0 / op.divisor), bias = float(op.bias);
    const int order_x = op.order_x, order_y = op.order_y, target_x = op.target_x, target_y = op.target_y;
    const std::vector<double>& kernel = op.kernel;
    for_each_pixel(out, intersect(effect.output_area(), edges), [&](int j, int i) {
        float sum[4] = {0, 0, 0, 0};
        for (int ky = 0; ky < order_y; ++ky) {
            const int y = edge_position(op.edges, i + (ky - target_y) * sy, edges.y1, edges.y2);
            if (y < 0) continue;
            for (int kx = 0; kx < order_x; ++kx) {
                const int x = edge_position(op.edges, j + (kx - target_x) * sx, edges.x1, edges.x2);
                if (x < 0) continue;
                const float k = float(kernel[std::size_t((order_y - 1 - ky) * order_x + (order_x - 1 - kx))]);
                channel_values c = read_premultiplied(pixel_at(in, x, y));
                if (op.preserve_alpha) c = unpremultiplied(c);
                for (int n = 0; n < 4; ++n) sum[n] += k * c[n];
            }
        }
        channel_values r{sum[0] * scale + bias, sum[1] * scale + bias, sum[2] * scale + bias, sum[3] * scale + bias};
        if (op.preserve_alpha) {
            r.a = read_premultiplied(pixel_at(in, j, i)).a;
            write_straight(pixel_at(out, j, i), r);
        } else {
            write_premultiplied(pixel_at(out, j, i), r);
        }
    });
}

} // namespace dorlin
