#include "document/elements/effects/drop_shadow_primitive.hpp"

#include "render/effects/composite.hpp"
#include "document/elements/effects/gaussian_blur.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"
#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Offsets past any buffer are as good as infinite.
int whole_pixels(double v)
{
    constexpr double bound = 1e8;
    return std::isfinite(v) ? int(std::lround(std::clamp(v, -bound, bound))) : 0;
}

} // namespace

void fe_drop_shadow::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (is(name, "dx")) dx_ = to_number(value);
    else if (is(name, "dy")) dy_ = to_number(value);
    else if (is(name, "stdDeviation")) {
        x_deviation_ = y_deviation_ = -1.0;
        fe_gaussian_blur::read_deviations(value, x_deviation_, y_deviation_);
    } else if (is(name, "flood-color")) flood_.color = parse_color(value);
    else if (is(name, "flood-opacity")) flood_.opacity = to_number(value);
    else filter_primitive::set_attribute(loader, name, value);
}

void fe_drop_shadow::shift(const agg::trans_affine& m, int& x, int& y) const
{
    x = whole_pixels(m.sx * dx_ + m.shx * dy_);
    y = whole_pixels(m.shy * dx_ + m.sy * dy_);
}

pixel_reach fe_drop_shadow::reach(const agg::trans_affine& m) const
{
    int x = 0, y = 0;
    shift(m, x, y);
    const pixel_reach blur = fe_gaussian_blur::blur_reach(m, x_deviation_, y_deviation_);
    return {std::fabs(double(x)) + blur.x + 1.0, std::fabs(double(y)) + blur.y + 1.0};
}

void fe_drop_shadow::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    int x = 0, y = 0;
    shift(effect.primitive_transform(), x, y);
    // The silhouette in the shadow's colour, moved into place ...
    float c[4];
    flood_.straight(effect.working_space(), c);
    using order = agg::order_bgra;
    const pixel_rect moved = within({x, y, x + int(in.width()) - 1, y + int(in.height()) - 1}, out);
    for_each_pixel(out, moved, [&](int j, int i) {
        const float a = pixel_at(in, j - x, i - y)[order::A] / 255.0f * c[3];
        write_premultiplied(pixel_at(out, j, i), {c[0] * a, c[1] * a, c[2] * a, a});
    });
    // ... blurred, under the input.
    if (x_deviation_ >= 0.0 && y_deviation_ >= 0.0) {
        unsigned rx = 0, ry = 0;
        fe_gaussian_blur::radii(effect.primitive_transform(), x_deviation_, y_deviation_, rx, ry);
        fe_gaussian_blur::blur(out, rx, ry);
    }
    composite_over(out, in);
}

} // namespace dorlin
