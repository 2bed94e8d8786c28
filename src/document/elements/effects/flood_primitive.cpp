#include "document/elements/effects/flood_primitive.hpp"

#include "render/effects/req_filter.hpp"
#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorlin {

void fe_flood::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "flood-color") == 0) color_ = parse_color(value);
    else if (std::strcmp(name, "flood-opacity") == 0) opacity_ = to_number(value);
    else filter_primitive::set_attribute(loader, name, value);
}

void fe_flood::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    rendering_buffer& out = effect.output();
    const double o = std::isfinite(opacity_) ? std::clamp(opacity_, 0.0, 1.0) : 1.0;
    const unsigned a = unsigned(std::lround(o * color_.a));
    // The colour is given in sRGB; the result is in the step's space.
    auto channel = [&](unsigned c) {
        const unsigned v = effect.working_space() == color_space::linear_rgb ? srgb_to_linear_byte(c) : c;
        return agg::int8u((v * a + 127u) / 255u);
    };
    const agg::int8u pixel[4] = {channel(color_.b), channel(color_.g), channel(color_.r), agg::int8u(a)};
    const pixel_rect r = effect.output_area();
    for (int i = std::max(0, r.y1); i <= std::min(r.y2, int(out.height()) - 1); ++i)
        for (int j = std::max(0, r.x1); j <= std::min(r.x2, int(out.width()) - 1); ++j)
            std::memcpy(out.row_ptr(i) + j * bytes_per_pixel, pixel, bytes_per_pixel);
}

} // namespace dorlin
