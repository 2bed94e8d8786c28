#include "document/elements/effects/morphology_primitive.hpp"

#include "render/effects/composite.hpp"
#include "document/elements/effects/number_list.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace dorlin {

namespace {

// Radii past any buffer act as the buffer's length.
constexpr double max_radius = double(1 << 20);

int pixel_radius(double length)
{
    if (!(length > 0.0)) return 0;
    return int(std::lround(std::fmin(length, max_radius)));
}

// out[k step] = extreme of in[(k - r) step .. (k + r) step], with values
// beyond 0..n-1 counted as 0. Blocks of the window's width w: g runs
// forward from each block's start, h backward from its end, and any window
// is the end of one block's h and the start of the next one's g.
void running_extreme(const agg::int8u* in, agg::int8u* out, int n, int step, int r, bool greatest,
                     std::vector<agg::int8u>& g, std::vector<agg::int8u>& h)
{
    r = std::min(r, n);
    const int w = 2 * r + 1;
    const int len = (n + 2 * r + w - 1) / w * w;
    g.resize(std::size_t(len));
    h.resize(std::size_t(len));
    auto at = [&](int k) -> agg::int8u {
        const int s = k - r;
        return s >= 0 && s < n ? in[std::ptrdiff_t(s) * step] : 0;
    };
    auto pick = [greatest](agg::int8u a, agg::int8u b) { return greatest ? std::max(a, b) : std::min(a, b); };
    for (int b = 0; b < len; b += w) {
        g[std::size_t(b)] = at(b);
        for (int k = b + 1; k < b + w; ++k) g[std::size_t(k)] = pick(g[std::size_t(k - 1)], at(k));
        h[std::size_t(b + w - 1)] = at(b + w - 1);
        for (int k = b + w - 2; k >= b; --k) h[std::size_t(k)] = pick(h[std::size_t(k + 1)], at(k));
    }
    for (int k = 0; k < n; ++k) out[std::ptrdiff_t(k) * step] = pick(h[std::size_t(k)], g[std::size_t(k + 2 * r)]);
}

} // namespace

void fe_morphology::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "operator") == 0) {
        if (std::strcmp(value, "dilate") == 0) dilate_ = true;
        else if (std::strcmp(value, "erode") == 0) dilate_ = false;
    } else if (std::strcmp(name, "radius") == 0) {
        std::vector<double> r;
        if (read_number_list(value, r, 2) && !r.empty()) {
            rx_ = r[0];
            ry_ = r.size() > 1 ? r[1] : r[0];
        } else {
            rx_ = ry_ = 0.0;
        }
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void fe_morphology::radii(const agg::trans_affine& m, int& rx, int& ry) const
{
    rx = pixel_radius(rx_ * std::hypot(m.sx, m.shy));
    ry = pixel_radius(ry_ * std::hypot(m.shx, m.sy));
}

pixel_reach fe_morphology::reach(const agg::trans_affine& m) const
{
    int rx = 0, ry = 0;
    radii(m, rx, ry);
    return {rx + 1.0, ry + 1.0};
}

void fe_morphology::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    // A radius that is not positive (or not a number) leaves the input as
    // it is.
    if (!(rx_ > 0.0 && ry_ > 0.0)) return copy_pixels(out, in);
    int rx = 0, ry = 0;
    radii(effect.primitive_transform(), rx, ry);
    const int w = int(std::min(in.width(), out.width())), h = int(std::min(in.height(), out.height()));
    std::vector<agg::int8u> g, hb;
    std::vector<agg::int8u> column(static_cast<std::size_t>(h)), done(static_cast<std::size_t>(h));
    for (int i = 0; i < h; ++i)
        for (int k = 0; k < bytes_per_pixel; ++k)
            running_extreme(in.row_ptr(i) + k, out.row_ptr(i) + k, w, bytes_per_pixel, rx, dilate_, g, hb);
    for (int j = 0; j < w; ++j)
        for (int k = 0; k < bytes_per_pixel; ++k) {
            for (int i = 0; i < h; ++i) column[std::size_t(i)] = out.row_ptr(i)[j * bytes_per_pixel + k];
            running_extreme(column.data(), done.data(), h, 1, ry, dilate_, g, hb);
            for (int i = 0; i < h; ++i) out.row_ptr(i)[j * bytes_per_pixel + k] = done[std::size_t(i)];
        }
}

} // namespace dorlin
