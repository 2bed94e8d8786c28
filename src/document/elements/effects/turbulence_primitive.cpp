#include "document/elements/effects/turbulence_primitive.hpp"

#include "document/elements/effects/number_list.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

void fe_turbulence::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (is(name, "baseFrequency")) {
        std::vector<double> f;
        // Negative frequencies are errors; they give no noise.
        if (read_number_list(value, f, 2) && !f.empty()) {
            base_x_ = f[0];
            base_y_ = f.back();
        }
        if (!(base_x_ >= 0.0 && base_y_ >= 0.0 && std::isfinite(base_x_) && std::isfinite(base_y_)))
            base_x_ = base_y_ = 0.0;
    } else if (is(name, "numOctaves")) {
        const double n = to_number(value);
        octaves_ = n >= 0.0 ? int(std::fmin(n, double(max_octaves))) : 0;
    } else if (is(name, "seed")) {
        seed_ = to_number(value);
    } else if (is(name, "type")) {
        if (is(value, "fractalNoise")) fractal_ = true;
        else if (is(value, "turbulence")) fractal_ = false;
    } else if (is(name, "stitchTiles")) {
        stitch_ = is(value, "stitch");
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void fe_turbulence::end_element(document_loader& loader)
{
    noise_ = std::make_unique<const turbulence_noise>(seed_);
    filter_primitive::end_element(loader);
}

void fe_turbulence::process(req_filter& effect) const
{
    if (!effect.runs_graph() || !noise_) return;
    rendering_buffer& out = effect.output();
    agg::trans_affine to_units = effect.primitive_transform();
    to_units.invert();
    noise_tile tile;
    const noise_tile* stitch = nullptr;
    if (stitch_) {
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
            const double s = noise_->sum(k, x, y, base_x_, base_y_, octaves_, fractal_, stitch);
            c[k] = float(fractal_ ? (s + 1.0) / 2.0 : s);
        }
        write_straight(pixel_at(out, j, i), c);
    });
}

} // namespace dorlin
