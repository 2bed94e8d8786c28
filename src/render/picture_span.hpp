// The span generator that samples one level of a raster picture: each
// device pixel's centre is carried into the level by the interpolator, and
// the colour there is the bilinear blend of the four texels around it, in
// premultiplied colour. Positions past the picture's edge read the edge
// texel, so the picture ends with its own colours instead of fading into
// black.
//
// Arithmetic: positions are whole numbers of 1/256 texel; the four weights
// (256 - fx)(256 - fy), fx (256 - fy), (256 - fx) fy and fx fy sum to 2^16,
// and each premultiplied channel rounds once, (sum + 2^15) >> 16. The
// canvas blends straight colours, so the blend is divided by its alpha
// afterwards, rounding to nearest: (c x 255 + a / 2) / a, at most 255; a
// transparent blend is transparent black.
#pragma once

#include "render/color.hpp"
#include "render/raster_picture.hpp"

#include <algorithm>

namespace dorlin {

template <class Interpolator>
class picture_span {
public:
    picture_span(const raster_picture::level& level, Interpolator& interpolator)
        : level_(level), interpolator_(interpolator)
    {
    }

    void prepare() {}

    void generate(rgba8* span, int x, int y, unsigned length)
    {
        interpolator_.begin(x + 0.5, y + 0.5, length);
        do {
            int px, py;
            interpolator_.coordinates(&px, &py);
            // Texel centres sit half a texel in from their corners.
            *span++ = sample(px - subpixel_scale / 2, py - subpixel_scale / 2);
            ++interpolator_;
        } while (--length);
    }

private:
    // Positions come in the interpolator's units; a weight is the product
    // of two fractions in them.
    static constexpr int subpixel_shift = Interpolator::subpixel_shift;
    static constexpr int subpixel_scale = 1 << subpixel_shift, subpixel_mask = subpixel_scale - 1;
    static constexpr unsigned weight_shift = 2 * subpixel_shift, weight_half = 1u << (weight_shift - 1);

    rgba8 sample(int px, int py) const
    {
        const int last_x = int(level_.width) - 1, last_y = int(level_.height) - 1;
        const int ix = px >> subpixel_shift, iy = py >> subpixel_shift;
        const unsigned fx = unsigned(px & subpixel_mask), fy = unsigned(py & subpixel_mask);
        const unsigned x0 = unsigned(std::clamp(ix, 0, last_x)), x1 = unsigned(std::clamp(ix + 1, 0, last_x));
        const unsigned y0 = unsigned(std::clamp(iy, 0, last_y)), y1 = unsigned(std::clamp(iy + 1, 0, last_y));
        const unsigned weights[4] = {(subpixel_scale - fx) * (subpixel_scale - fy), fx * (subpixel_scale - fy),
                                     (subpixel_scale - fx) * fy, fx * fy};
        const std::uint8_t* texels[4] = {level_.texel(x0, y0), level_.texel(x1, y0), level_.texel(x0, y1),
                                         level_.texel(x1, y1)};
        unsigned sum[4] = {weight_half, weight_half, weight_half, weight_half}; // R, G, B, A
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 4; ++c) sum[c] += weights[k] * texels[k][c];
        const unsigned a = sum[3] >> weight_shift;
        if (a == 0) return rgba8(0, 0, 0, 0);
        auto straight = [a](unsigned premultiplied) { return agg::int8u(std::min(255u, (premultiplied * 255 + a / 2) / a)); };
        return rgba8(straight(sum[0] >> weight_shift), straight(sum[1] >> weight_shift),
                     straight(sum[2] >> weight_shift), agg::int8u(a));
    }

    const raster_picture::level& level_;
    Interpolator& interpolator_;
};

} // namespace dorlin
