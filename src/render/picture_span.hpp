// The span generator that samples one level of a raster picture: each
// device pixel's centre is carried into the level by the affine map on its
// own (not stepped along the span, whose rounding would depend on where a
// span starts, and so on how the texture is cut into tiles), and
// the colour there is the bilinear blend of the four texels around it, in
// premultiplied colour. Positions past the picture's edge read the edge
// texel, so the picture ends with its own colours instead of fading into
// black.
//
// Arithmetic: positions are rounded to whole numbers of 1/256 texel
// (halves away from zero, clamped to +-2^29); the four weights
// (256 - fx)(256 - fy), fx (256 - fy), (256 - fx) fy and fx fy sum to 2^16,
// and each premultiplied channel rounds once, (sum + 2^15) >> 16. The
// canvas blends straight colours, so the blend is divided by its alpha
// afterwards, rounding to nearest: (c x 255 + a / 2) / a, at most 255; a
// transparent blend is transparent black.
#pragma once

#include "base/color.hpp"
#include "pictures/raster_picture.hpp"

#include <agg_trans_affine.h>

#include <algorithm>
#include <cmath>

namespace dorlin {

class picture_span {
public:
    // `device_to_level` maps device pixels onto the level's texels.
    picture_span(const raster_picture::level& level, const agg::trans_affine& device_to_level)
        : level_(level), map_(device_to_level)
    {
    }

    void prepare() {}

    void generate(rgba8* span, int x, int y, unsigned length)
    {
        const double cy = y + 0.5;
        for (unsigned i = 0; i < length; ++i) {
            const double cx = x + double(i) + 0.5;
            // Texel centres sit half a texel in from their corners.
            const int px = fixed(map_.sx * cx + map_.shx * cy + map_.tx) - subpixel_scale / 2;
            const int py = fixed(map_.shy * cx + map_.sy * cy + map_.ty) - subpixel_scale / 2;
            *span++ = sample(px, py);
        }
    }

private:
    static constexpr int subpixel_shift = 8;
    static constexpr int subpixel_scale = 1 << subpixel_shift, subpixel_mask = subpixel_scale - 1;
    static constexpr unsigned weight_shift = 2 * subpixel_shift, weight_half = 1u << (weight_shift - 1);
    // Far enough past any edge to read the edge texel, and within int.
    static constexpr double coordinate_limit = double(1 << 29);

    static int fixed(double v)
    {
        v *= subpixel_scale;
        if (!(v == v)) return 0;
        return int(std::lround(std::clamp(v, -coordinate_limit, coordinate_limit)));
    }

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
    const agg::trans_affine& map_;
};

} // namespace dorlin
