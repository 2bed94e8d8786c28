// feColorMatrix: each pixel's straight colour and alpha multiplied by a
// 4 x 5 matrix.
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

namespace dorlin {

void run(req_filter& effect, const effect_step& step, const color_matrix_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    const std::array<double, 20>& m = op.rows;
    for_each_pixel(out, within(effect.output_area(), in), [&](int j, int i) {
        // The matrix is defined on straight colour, so the premultiplication is undone first. c
        // stays as read while r fills, so no row sees another row's result.
        const channel_values c = unpremultiplied(read_premultiplied(pixel_at(in, j, i)));
        channel_values r;
        for (int k = 0; k < 4; ++k) {
            // Row k starts at 5k, four factors and then a constant: green's is m[5] to m[9].
            const double* row = &m[std::size_t(5 * k)];
            r[k] = float(row[0] * c.r + row[1] * c.g + row[2] * c.b + row[3] * c.a + row[4]);
        }
        write_straight(pixel_at(out, j, i), r);
    });
}

} // namespace dorlin
