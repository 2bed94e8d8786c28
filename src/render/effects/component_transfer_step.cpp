// feComponentTransfer: each straight channel mapped through its table, so
// a pixel costs four lookups.
#include "render/effects/effect_steps.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>

namespace dorlin {

void run(req_filter& effect, const effect_step& step, const component_transfer_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    const std::array<channel_table, 4>& tables = op.tables;
    using order = agg::order_bgra;
    const int slot[4] = {order::R, order::G, order::B, order::A};
    for_each_pixel(out, within(effect.output_area(), in), [&](int j, int i) {
        const agg::int8u* p = pixel_at(in, j, i);
        agg::int8u* q = pixel_at(out, j, i);
        const unsigned a = p[order::A];
        const unsigned na = tables[3][a];
        for (int k = 0; k < 3; ++k) {
            // Straight colour by the byte, mapped, premultiplied by the
            // new alpha.
            const unsigned straight = a == 0 ? 0u : std::min(255u, (p[slot[k]] * 255u + a / 2) / a);
            q[slot[k]] = agg::int8u((tables[std::size_t(k)][straight] * na + 127u) / 255u);
        }
        q[order::A] = agg::int8u(na);
    });
}

} // namespace dorlin
