#include "document/elements/effects/convolve_matrix_primitive.hpp"

#include "document/elements/effects/number_list.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"
#include "syntax/effect_keywords.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// A whole number within 1..limit (or 0..limit), written as one.
bool whole_number(double v, int low, int limit, int& out)
{
    if (!(v >= low && v <= limit) || v != std::floor(v)) return false;
    out = int(v);
    return true;
}

// Units past any buffer act as one pixel apart from nothing.
constexpr double max_step = double(1 << 20);

int pixel_step(double unit, double scale)
{
    if (!(unit > 0.0)) return 1;
    return int(std::fmax(1.0, std::fmin(max_step, std::round(unit * scale))));
}

} // namespace

void fe_convolve_matrix::set_attribute(document_loader& loader, const char* name, const char* value)
{
    std::vector<double> v;
    if (is(name, "order")) {
        valid_ = valid_ && read_number_list(value, v, 2) && !v.empty() &&
                 whole_number(v[0], 1, max_entries, order_x_) && whole_number(v.back(), 1, max_entries, order_y_);
    } else if (is(name, "kernelMatrix")) {
        valid_ = valid_ && read_number_list(value, kernel_, max_entries);
    } else if (is(name, "divisor")) {
        divisor_ = to_number(value);
        divisor_set_ = true;
    } else if (is(name, "bias")) {
        bias_ = to_number(value);
    } else if (is(name, "targetX")) {
        valid_ = valid_ && whole_number(to_number(value), 0, max_entries, target_x_);
    } else if (is(name, "targetY")) {
        valid_ = valid_ && whole_number(to_number(value), 0, max_entries, target_y_);
    } else if (is(name, "edgeMode")) {
        read_edge_mode(value, edges_);
    } else if (is(name, "kernelUnitLength")) {
        if (read_number_list(value, v, 2) && !v.empty()) {
            unit_x_ = v[0];
            unit_y_ = v.back();
        }
    } else if (is(name, "preserveAlpha")) {
        preserve_alpha_ = is(value, "true");
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void fe_convolve_matrix::end_element(document_loader& loader)
{
    if (target_x_ < 0) target_x_ = order_x_ / 2;
    if (target_y_ < 0) target_y_ = order_y_ / 2;
    valid_ = valid_ && long(order_x_) * order_y_ == long(kernel_.size()) && target_x_ < order_x_ &&
             target_y_ < order_y_;
    for (double k : kernel_) valid_ = valid_ && std::isfinite(k);
    if (!valid_) kernel_.clear();
    // No divisor, or 0, divides by the kernel's sum, or by 1 when that is 0.
    if (!divisor_set_ || !(std::isfinite(divisor_) && divisor_ != 0.0)) {
        double sum = 0.0;
        for (double k : kernel_) sum += k;
        divisor_ = sum != 0.0 ? sum : 1.0;
    }
    if (!std::isfinite(bias_)) bias_ = 0.0;
    filter_primitive::end_element(loader);
}

void fe_convolve_matrix::steps(const agg::trans_affine& m, int& sx, int& sy) const
{
    sx = pixel_step(unit_x_, std::hypot(m.sx, m.shy));
    sy = pixel_step(unit_y_, std::hypot(m.shx, m.sy));
}

pixel_reach fe_convolve_matrix::reach(const agg::trans_affine& m) const
{
    // Wrapping brings in pixels from the far side of the region.
    if (edges_ == edge_mode::wrap) return {whole_region, whole_region};
    int sx = 1, sy = 1;
    steps(m, sx, sy);
    return {double(std::max(target_x_, order_x_ - 1 - target_x_)) * sx + 1.0,
            double(std::max(target_y_, order_y_ - 1 - target_y_)) * sy + 1.0};
}

void fe_convolve_matrix::process(req_filter& effect) const
{
    if (!effect.runs_graph() || !valid_) return;
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    int sx = 1, sy = 1;
    steps(effect.primitive_transform(), sx, sy);
    // The edges are those of the filter region within the buffer.
    const pixel_rect edges = within(effect.filter_area(), in);
    if (edges.empty()) return;
    const float scale = float(1.0 / divisor_), bias = float(bias_);
    for_each_pixel(out, intersect(effect.output_area(), edges), [&](int j, int i) {
        float sum[4] = {0, 0, 0, 0};
        for (int ky = 0; ky < order_y_; ++ky) {
            const int y = edge_position(edges_, i + (ky - target_y_) * sy, edges.y1, edges.y2);
            if (y < 0) continue;
            for (int kx = 0; kx < order_x_; ++kx) {
                const int x = edge_position(edges_, j + (kx - target_x_) * sx, edges.x1, edges.x2);
                if (x < 0) continue;
                const float k = float(kernel_[std::size_t((order_y_ - 1 - ky) * order_x_ + (order_x_ - 1 - kx))]);
                channel_values c = read_premultiplied(pixel_at(in, x, y));
                if (preserve_alpha_) c = unpremultiplied(c);
                for (int n = 0; n < 4; ++n) sum[n] += k * c[n];
            }
        }
        channel_values r{sum[0] * scale + bias, sum[1] * scale + bias, sum[2] * scale + bias, sum[3] * scale + bias};
        if (preserve_alpha_) {
            r.a = read_premultiplied(pixel_at(in, j, i)).a;
            write_straight(pixel_at(out, j, i), r);
        } else {
            write_premultiplied(pixel_at(out, j, i), r);
        }
    });
}

} // namespace dorlin
