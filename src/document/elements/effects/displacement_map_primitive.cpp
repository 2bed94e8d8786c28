#include "document/elements/effects/displacement_map_primitive.hpp"

#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

// Scales past any buffer are as good as infinite.
constexpr double max_scale = 1e8;

void read_channel(const char* value, int& channel)
{
    static const char* const names[4] = {"R", "G", "B", "A"};
    for (int k = 0; k < 4; ++k)
        if (std::strcmp(value, names[k]) == 0) channel = k;
}

} // namespace

void fe_displacement_map::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (read_second_input(name, value)) return;
    if (std::strcmp(name, "scale") == 0) {
        const double s = to_number(value);
        scale_ = std::isfinite(s) ? std::clamp(s, -max_scale, max_scale) : 0.0;
    } else if (std::strcmp(name, "xChannelSelector") == 0) {
        read_channel(value, x_channel_);
    } else if (std::strcmp(name, "yChannelSelector") == 0) {
        read_channel(value, y_channel_);
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

pixel_reach fe_displacement_map::reach(const agg::trans_affine& m) const
{
    // The offset is at most half the scale along each axis of the units.
    const double s = std::fabs(scale_) / 2.0;
    return {s * (std::fabs(m.sx) + std::fabs(m.shx)) + 1.0, s * (std::fabs(m.shy) + std::fabs(m.sy)) + 1.0};
}

void fe_displacement_map::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    const rendering_buffer& in = effect.input(0);
    const rendering_buffer& map = effect.input(1);
    rendering_buffer& out = effect.output();
    const agg::trans_affine& m = effect.primitive_transform();
    const int w = int(in.width()), h = int(in.height());
    for_each_pixel(out, within(effect.output_area(), map), [&](int j, int i) {
        const channel_values c = unpremultiplied(read_premultiplied(pixel_at(map, j, i)));
        const double ux = scale_ * (c[x_channel_] - 0.5), uy = scale_ * (c[y_channel_] - 0.5);
        const double x = std::floor(j + m.sx * ux + m.shx * uy + 0.5);
        const double y = std::floor(i + m.shy * ux + m.sy * uy + 0.5);
        if (!(x >= 0.0 && y >= 0.0 && x < w && y < h)) return;
        const int sj = int(x), si = int(y);
        std::memcpy(pixel_at(out, j, i), pixel_at(in, sj, si), bytes_per_pixel);
    });
}

} // namespace dorlin
