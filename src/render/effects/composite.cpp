#include "render/effects/composite.hpp"

#include "render/effects/blend_modes.hpp"

#include "base/pixel_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorlin {

void composite(rendering_buffer& destination, const rendering_buffer& source, int x, int y, pixel_rect area,
               unsigned cover, blend_mode mode)
{
    area.x1 = std::max({area.x1, 0, x});
    area.y1 = std::max({area.y1, 0, y});
    area.x2 = std::min({area.x2, int(destination.width()) - 1, x + int(source.width()) - 1});
    area.y2 = std::min({area.y2, int(destination.height()) - 1, y + int(source.height()) - 1});
    if (area.empty() || cover == 0) return;

    pixfmt_bgra32_pre to(destination);
    // The source is only read; the pixel format wants a mutable buffer.
    pixfmt_bgra32_pre from(const_cast<rendering_buffer&>(source));
    const unsigned length = unsigned(area.x2 - area.x1 + 1);
    const agg::int8u c = agg::int8u(std::min(cover, 255u));
    if (mode != blend_mode::normal) {
        pixel_blender blend_onto(mode, c);
        for (int row = area.y1; row <= area.y2; ++row) {
            agg::int8u* on = destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel;
            const agg::int8u* in = source.row_ptr(row - y) + std::size_t(area.x1 - x) * bytes_per_pixel;
            for (unsigned k = 0; k < length; ++k, on += bytes_per_pixel, in += bytes_per_pixel)
                blend_onto(on, in);
        }
        return;
    }
    for (int row = area.y1; row <= area.y2; ++row) to.blend_from(from, area.x1, row, area.x1 - x, row - y, length, c);
}

void composite_over(rendering_buffer& destination, const rendering_buffer& source)
{
    composite(destination, source, 0, 0, pixel_rect{0, 0, int(source.width()) - 1, int(source.height()) - 1}, 255);
}

void composite_scaled(rendering_buffer& destination, const rendering_buffer& source, int x, int y, int coarseness,
                      pixel_rect area, unsigned cover, blend_mode mode)
{
    const int c = std::max(1, coarseness);
    area.x1 = std::max({area.x1, 0, x});
    area.y1 = std::max({area.y1, 0, y});
    area.x2 = std::min({area.x2, int(destination.width()) - 1, x + int(source.width()) * c - 1});
    area.y2 = std::min({area.y2, int(destination.height()) - 1, y + int(source.height()) * c - 1});
    if (area.empty() || cover == 0 || source.width() == 0 || source.height() == 0) return;
    pixfmt_bgra32_pre to(destination);
    const agg::int8u k = agg::int8u(std::min(cover, 255u));
    pixel_blender blend_onto(mode, k);
    const int w = int(source.width()), h = int(source.height());
    auto at = [&](int j, int i) { return source.row_ptr(std::clamp(i, 0, h - 1)) + std::clamp(j, 0, w - 1) * 4; };
    for (int row = area.y1; row <= area.y2; ++row) {
        const double v = (row - y + 0.5) / c - 0.5;
        const int i = int(std::floor(v));
        const double fy = v - i;
        for (int col = area.x1; col <= area.x2; ++col) {
            const double u = (col - x + 0.5) / c - 0.5;
            const int j = int(std::floor(u));
            const double fx = u - j;
            const agg::int8u *p00 = at(j, i), *p10 = at(j + 1, i), *p01 = at(j, i + 1), *p11 = at(j + 1, i + 1);
            // Between four equal pixels every position reads that pixel:
            // the run of columns that share them is blended as one colour.
            if (mode == blend_mode::normal && std::memcmp(p00, p10, 4) == 0 && std::memcmp(p00, p01, 4) == 0 &&
                std::memcmp(p00, p11, 4) == 0) {
                // Columns read the same j up to the middle of the next
                // coarse pixel (c is a power of two, so u is exact).
                const int last = std::min(area.x2, x + c * (j + 1) + c / 2 - 1);
                using order = agg::order_bgra;
                if (p00[order::A] != 0)
                    to.blend_hline(col, row, unsigned(last - col + 1),
                                   agg::rgba8(p00[order::R], p00[order::G], p00[order::B], p00[order::A]), k);
                col = last;
                continue;
            }
            agg::int8u q[4];
            for (int n = 0; n < 4; ++n) {
                const double top = p00[n] + (p10[n] - p00[n]) * fx;
                const double bottom = p01[n] + (p11[n] - p01[n]) * fx;
                q[n] = agg::int8u(std::lround(top + (bottom - top) * fy));
            }
            using order = agg::order_bgra;
            if (q[order::A] == 0) continue;
            if (mode != blend_mode::normal)
                blend_onto(destination.row_ptr(row) + std::size_t(col) * bytes_per_pixel, q);
            else
                to.blend_pixel(col, row, agg::rgba8(q[order::R], q[order::G], q[order::B], q[order::A]), k);
        }
    }
}

void copy_pixels(rendering_buffer& destination, const rendering_buffer& source)
{
    const unsigned w = std::min(destination.width(), source.width());
    const unsigned h = std::min(destination.height(), source.height());
    for (unsigned i = 0; i < h; ++i)
        std::memcpy(destination.row_ptr(int(i)), source.row_ptr(int(i)), std::size_t(w) * bytes_per_pixel);
}

void copy_shifted(rendering_buffer& destination, const rendering_buffer& source, int x, int y)
{
    const int w = int(std::min(source.width(), destination.width()));
    const int h = int(std::min(source.height(), destination.height()));
    // Shifts past any buffer leave nothing to copy; clamping keeps the
    // column arithmetic within int.
    x = std::clamp(x, -w, w);
    y = std::clamp(y, -h, h);
    const int j1 = std::max(0, x), j2 = std::min(w, w + x); // destination columns
    if (j1 >= j2) return;
    for (int i = std::max(0, y); i < std::min(h, h + y); ++i)
        std::memcpy(destination.row_ptr(i) + j1 * bytes_per_pixel, source.row_ptr(i - y) + (j1 - x) * bytes_per_pixel,
                    std::size_t(j2 - j1) * bytes_per_pixel);
}

void clear_outside(rendering_buffer& pixels, const pixel_rect& area)
{
    const int w = int(pixels.width()), h = int(pixels.height());
    for (int i = 0; i < h; ++i) {
        agg::int8u* row = pixels.row_ptr(i);
        if (i < area.y1 || i > area.y2 || area.x1 > area.x2) {
            std::memset(row, 0, std::size_t(w) * bytes_per_pixel);
            continue;
        }
        if (area.x1 > 0) std::memset(row, 0, std::size_t(std::min(area.x1, w)) * bytes_per_pixel);
        if (area.x2 + 1 < w) {
            const int from = std::max(0, area.x2 + 1);
            std::memset(row + from * bytes_per_pixel, 0, std::size_t(w - from) * bytes_per_pixel);
        }
    }
}

} // namespace dorlin
