// feFlood: the subregion filled with flood-color at flood-opacity.
#include "render/effects/color_space.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorlin {

// Builds a single premultiplied pixel and stamps it over the output area; pixels of the buffer
// outside that area are not written here.
void run(req_filter& effect, const effect_step& step, const flood_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    rendering_buffer& out = effect.output();
    // A NaN or infinite opacity counts as 1; clamping keeps a within the colour's own alpha.
    const double o = std::isfinite(op.opacity) ? std::clamp(op.opacity, 0.0, 1.0) : 1.0;
    const unsigned a = unsigned(std::lround(o * op.color.a));
    // The colour is given in sRGB; the result is in the step's space.
    auto channel = [&](unsigned c) {
        // Conversion comes before the multiplication by alpha, because the sRGB curve applies to
        // unpremultiplied values.
        const unsigned v = effect.working_space() == color_space::linear_rgb ? srgb_to_linear_byte(c) : c;
        // Adding 127 rounds to nearest: v = 200 and a = 127 give 25527 / 255 = 100, where plain
        // truncation would give 99.
        return agg::int8u((v * a + 127u) / 255u);
    };
    const agg::int8u pixel[4] = {channel(op.color.b), channel(op.color.g), channel(op.color.r), agg::int8u(a)};
    const pixel_rect r = effect.output_area();
    // Both ends of the rectangle are inclusive, hence the - 1 on the buffer's size; an inverted
    // rectangle writes nothing.
    for (int i = std::max(0, r.y1); i <= std::min(r.y2, int(out.height()) - 1); ++i)
        for (int j = std::max(0, r.x1); j <= std::min(r.x2, int(out.width()) - 1); ++j)
            std::memcpy(out.row_ptr(i) + j * bytes_per_pixel, pixel, bytes_per_pixel);
}

} // namespace dorlin
