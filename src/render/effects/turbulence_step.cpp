// feTurbulence: noise as colour, from the lattice the step's seed makes.
// Each pixel is the noise at the point of the primitive units its corner
// stands for, so every tile computes the same.
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"
#include "render/effects/turbulence_noise.hpp"

#include <cmath>

namespace dorlin {

void run(req_filter& effect, const effect_step&, const turbulence_step& op)
{
    if (!effect.runs_graph()) return;
    // The lattice costs a few thousand operations, nothing beside the
    // octaves of noise every pixel sums.
    const turbulence_noise noise(op.seed);
    rendering_buffer& out = effect.output();
    agg::trans_affine to_units = effect.primitive_transform();
    to_units.invert();
    noise_tile tile;
    const noise_tile* stitch = nullptr;
    if (op.stitch) {
        const pixel_rect e = effect.output_extent();
        double x1 = e.x1, y1 = e.y1, x2 = e.x2 + 1, y2 = e.y2 + 1;
        to_units.transform(&x1, &y1);
        to_units.transform(&x2, &y2);
        tile = {std::fmin(x1, x2), std::fmin(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
        stitch = &tile;
    }
    for_each_pixel(out, effect.output_area(), [&](int j, int i) {
        double x = j, y = i;
        to_units.transform(&x, &y);
        channel_values c;
        for (int k = 0; k < 4; ++k) {
            const double s = noise.sum(k, x, y, op.base_x, op.base_y, op.octaves, op.fractal, stitch);
            c[k] = float(op.fractal ? (s + 1.0) / 2.0 : s);
        }
        write_straight(pixel_at(out, j, i), c);
    });
}

} // namespace dorlin
