// feMorphology: each channel of the premultiplied input replaced by its
// least ("erode") or greatest ("dilate") value over a box of radius
// (rx, ry) around the pixel; beyond the buffer the input is transparent.
// The box is separable, and each pass costs a constant amount per pixel
// whatever the radius (running extremes over blocks of the box's width).
#include "render/effects/composite.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"

#include <algorithm>
#include <cmath>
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

// The radii in buffer pixels under a matrix's linear part.
void radii(const morphology_step& op, const agg::trans_affine& m, int& rx, int& ry)
{
    rx = pixel_radius(op.rx * std::hypot(m.sx, m.shy));
    ry = pixel_radius(op.ry * std::hypot(m.shx, m.sy));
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

pixel_reach reach(const morphology_step& op, const agg::trans_affine& m)
{
    int rx = 0, ry = 0;
    radii(op, m, rx, ry);
    return {rx + 1.0, ry + 1.0};
}

void run(req_filter& effect, const effect_step& step, const morphology_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    const rendering_buffer& in = effect.input(0);
    rendering_buffer& out = effect.output();
    // A radius that is not positive (or not a number) leaves the input as
    // it is.
    if (!(op.rx > 0.0 && op.ry > 0.0)) return copy_pixels(out, in);
    int rx = 0, ry = 0;
    radii(op, effect.primitive_transform(), rx, ry);
    const int w = int(std::min(in.width(), out.width())), h = int(std::min(in.height(), out.height()));
    std::vector<agg::int8u> g, hb;
    std::vector<agg::int8u> column(static_cast<std::size_t>(h)), done(static_cast<std::size_t>(h));
    for (int i = 0; i < h; ++i)
        for (int k = 0; k < bytes_per_pixel; ++k)
            running_extreme(in.row_ptr(i) + k, out.row_ptr(i) + k, w, bytes_per_pixel, rx, op.dilate, g, hb);
    for (int j = 0; j < w; ++j)
        for (int k = 0; k < bytes_per_pixel; ++k) {
            for (int i = 0; i < h; ++i) column[std::size_t(i)] = out.row_ptr(i)[j * bytes_per_pixel + k];
            running_extreme(column.data(), done.data(), h, 1, ry, op.dilate, g, hb);
            for (int i = 0; i < h; ++i) out.row_ptr(i)[j * bytes_per_pixel + k] = done[std::size_t(i)];
        }
}

} // namespace dorlin
