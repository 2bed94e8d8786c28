// Bilinear sampling of a B, G, R, A image for repeating paints. The image
// is one cell of the repeat, so a sample near its edge blends with the
// pixels across the edge in the next cell, the image's opposite side: the
// cells join without a seam. The weights are whole numbers of 1/256 x
// 1/256 and each channel is rounded once: (sum + 32768) >> 16.
#pragma once

#include "base/color.hpp"
#include "base/rendering_buffer.hpp"

#include <agg_basics.h>

namespace dorlin {

template <class Interpolator>
class tiled_image_span {
public:
    static constexpr int subpixel_shift = 8;
    static constexpr int subpixel_scale = 1 << subpixel_shift;
    static constexpr int subpixel_mask = subpixel_scale - 1;
    static constexpr unsigned weight_shift = 2 * subpixel_shift;
    static constexpr unsigned weight_half = 1u << (weight_shift - 1);

    tiled_image_span() = default;
    tiled_image_span(const rendering_buffer& source, Interpolator& interpolator)
        : source_(&source), interpolator_(&interpolator)
    {
    }

    void attach(const rendering_buffer& source) { source_ = &source; }
    void interpolator(Interpolator& i) { interpolator_ = &i; }
    Interpolator& interpolator() { return *interpolator_; }
    void prepare() {}

    void generate(rgba8* span, int x, int y, unsigned length)
    {
        // Sample points sit on pixel centres of the device.
        interpolator_->begin(x + filter_dx, y + filter_dy, length);
        const int width = int(source_->width());
        const int height = int(source_->height());
        // The length must be at least 1: the body runs before the test, and a 0 would wrap round
        // in the decrement.
        do {
            int px, py;
            interpolator_->coordinates(&px, &py);
            // Moves from pixel edges to pixel centres: position 128, the centre of pixel 0,
            // becomes 0 and gives that pixel the full weight.
            px -= filter_dx_int;
            py -= filter_dy_int;
            *span++ = sample(px, py, width, height);
            ++(*interpolator_);
        } while (--length);
    }

private:
    static constexpr double filter_dx = 0.5;
    static constexpr double filter_dy = 0.5;
    static constexpr int filter_dx_int = subpixel_scale / 2;
    static constexpr int filter_dy_int = subpixel_scale / 2;

    // v within 0 .. size - 1, repeating.
    static int wrapped(int v, int size)
    {
        const int m = v % size;
        return m < 0 ? m + size : m;
    }

    rgba8 sample(int px, int py, int width, int height) const
    {
        const int ix = px >> subpixel_shift, iy = py >> subpixel_shift;
        const unsigned fx = unsigned(px & subpixel_mask), fy = unsigned(py & subpixel_mask);
        const unsigned weights[4] = {(subpixel_scale - fx) * (subpixel_scale - fy), fx * (subpixel_scale - fy),
                                     (subpixel_scale - fx) * fy, fx * fy};
        const int x0 = wrapped(ix, width), x1 = wrapped(ix + 1, width);
        const int y0 = wrapped(iy, height), y1 = wrapped(iy + 1, height);
        const int corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        unsigned sum[4] = {weight_half, weight_half, weight_half, weight_half}; // B, G, R, A
        for (int k = 0; k < 4; ++k) {
            const agg::int8u* p = source_->row_ptr(corners[k][1]) + corners[k][0] * bytes_per_pixel;
            for (int c = 0; c < 4; ++c) sum[c] += weights[k] * p[c];
        }
        return rgba8(agg::int8u(sum[2] >> weight_shift), agg::int8u(sum[1] >> weight_shift),
                     agg::int8u(sum[0] >> weight_shift), agg::int8u(sum[3] >> weight_shift));
    }

    const rendering_buffer* source_ = nullptr;
    Interpolator* interpolator_ = nullptr;
};

} // namespace dorlin
