// Filtering inside one tile: texels read from the tile's pixels, nearest or
// interpolated over a radius. Positions are relative to the tile's inner
// view; a few pixels beyond its edges read the tile's rendered border.
//
// Radius 1 is bilinear interpolation of the four nearest pixels. Each
// further step first replaces every pixel by the average of a 2 x 2 block of
// the previous step's values, the block alternating toward right-and-down
// (odd steps) and left-and-up (even steps).
#pragma once

#include "render/rendering_buffer.hpp"
#include "render/texel.hpp"
#include "texture/tile.hpp"

#include <cstdint>

namespace dorlin {

constexpr int max_radius = 4;

struct texel_quad {
    texel q00, q10, q01, q11; // (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)
};

inline const std::uint8_t* pixel_at(const rendering_buffer& view, int x, int y)
{
    return view.row_ptr(y) + bytes_per_pixel * x;
}

// The intensity of a pixel as a texel holds it: (B + G + R) << 6, over 3.
inline std::int32_t pixel_intensity(const std::uint8_t* p)
{
    return std::int32_t((unsigned(p[0]) + p[1] + p[2]) << texel_component_shift) / 3;
}

inline texel pixel_texel(const rendering_buffer& view, int x, int y) { return texel_from_pixel(pixel_at(view, x, y)); }

// The slopes of four intensities at the corners of a cell, the corners
// weighted by fx and fy (in 1/texel_scale, shares of the right and lower
// ones). dx grows with intensity toward +x, dy toward +y, which is upward
// in the texture and so toward lower rows.
inline void set_slopes(texel& t, std::int32_t i00, std::int32_t i10, std::int32_t i01, std::int32_t i11,
                       std::int32_t fx, std::int32_t fy)
{
    const std::int32_t top = i10 - i00, bottom = i11 - i01;
    const std::int32_t left = i00 - i01, right = i10 - i11;
    if (top == 0 && bottom == 0 && left == 0 && right == 0) {
        t.dx = t.dy = 0;
        return;
    }
    t.dx = (top * (texel_scale - fy) + bottom * fy) / texel_scale;
    t.dy = (left * (texel_scale - fx) + right * fx) / texel_scale;
}

// Nearest pixel, with slopes toward its right and lower neighbours.
inline texel pixel_texel_with_slopes(const rendering_buffer& view, int x, int y)
{
    texel t = pixel_texel(view, x, y);
    const std::int32_t i10 = pixel_intensity(pixel_at(view, x + 1, y));
    const std::int32_t i01 = pixel_intensity(pixel_at(view, x, y + 1));
    const std::int32_t i11 = pixel_intensity(pixel_at(view, x + 1, y + 1));
    // Equal weights: the mean of the two differences, rounded toward zero.
    set_slopes(t, t.intensity, i10, i01, i11, texel_scale / 2, texel_scale / 2);
    return t;
}

template <int K>
texel box(const rendering_buffer& view, int x, int y);

template <int N>
texel_quad gather(const rendering_buffer& view, int x, int y)
{
    if constexpr (N % 2 == 1)
        return {box<N - 1>(view, x, y), box<N - 1>(view, x + 1, y), box<N - 1>(view, x, y + 1),
                box<N - 1>(view, x + 1, y + 1)};
    else
        return {box<N - 1>(view, x - 1, y - 1), box<N - 1>(view, x, y - 1), box<N - 1>(view, x - 1, y),
                box<N - 1>(view, x, y)};
}

template <int K>
texel box(const rendering_buffer& view, int x, int y)
{
    if constexpr (K == 0) {
        // Never past the border.
        const int w = int(view.width()), h = int(view.height());
        const int reach = tile_border - 1;
        x = x < -reach ? -reach : (x > w + reach ? w + reach : x);
        y = y < -reach ? -reach : (y > h + reach ? h + reach : y);
        return pixel_texel(view, x, y);
    } else {
        const texel_quad q = gather<K>(view, x, y);
        texel t;
        t.intensity = (q.q00.intensity + q.q10.intensity + q.q01.intensity + q.q11.intensity) >> 2;
        t.r = (q.q00.r + q.q10.r + q.q01.r + q.q11.r) >> 2;
        t.g = (q.q00.g + q.q10.g + q.q01.g + q.q11.g) >> 2;
        t.b = (q.q00.b + q.q10.b + q.q01.b + q.q11.b) >> 2;
        t.a = (q.q00.a + q.q10.a + q.q01.a + q.q11.a) >> 2;
        return t;
    }
}

inline texel_quad gather(const rendering_buffer& view, int radius, int x, int y)
{
    switch (radius) {
    case 1: return gather<1>(view, x, y);
    case 2: return gather<2>(view, x, y);
    case 3: return gather<3>(view, x, y);
    default: return gather<4>(view, x, y);
    }
}

// The texel at level position (px, py), whose truncation (ix, iy) fell in
// this tile, filtered with `radius` (0 nearest, up to max_radius).
inline texel interpolate(const rendering_buffer& view, int radius, unsigned ix, unsigned iy, float px, float py)
{
    const int x0 = int(ix % view.width()), y0 = int(iy % view.height());
    if (radius <= 0) return pixel_texel_with_slopes(view, x0, y0);

    // Left of the first pixel centre the weight goes on to the next one.
    if (px < 0.0f && ix == 0) px += 1.0f;
    if (py < 0.0f && iy == 0) py += 1.0f;
    const std::int32_t fx = std::int32_t((px - float(ix)) * float(texel_scale) + 0.5f);
    const std::int32_t fy = std::int32_t((py - float(iy)) * float(texel_scale) + 0.5f);

    const texel_quad q = gather(view, radius, x0, y0);
    const std::uint32_t ux = std::uint32_t(fx), uy = std::uint32_t(fy);
    const std::uint32_t scale = std::uint32_t(texel_scale);
    auto bilinear = [&](std::int32_t c00, std::int32_t c10, std::int32_t c01, std::int32_t c11) {
        const std::uint32_t top = (std::uint32_t(c00) * (scale - ux) + std::uint32_t(c10) * ux) >> texel_shift;
        const std::uint32_t bottom = (std::uint32_t(c01) * (scale - ux) + std::uint32_t(c11) * ux) >> texel_shift;
        return std::int32_t((top * (scale - uy) + bottom * uy) >> texel_shift);
    };
    texel t;
    t.intensity = bilinear(q.q00.intensity, q.q10.intensity, q.q01.intensity, q.q11.intensity);
    t.r = bilinear(q.q00.r, q.q10.r, q.q01.r, q.q11.r);
    t.g = bilinear(q.q00.g, q.q10.g, q.q01.g, q.q11.g);
    t.b = bilinear(q.q00.b, q.q10.b, q.q01.b, q.q11.b);
    t.a = bilinear(q.q00.a, q.q10.a, q.q01.a, q.q11.a);
    set_slopes(t, q.q00.intensity, q.q10.intensity, q.q01.intensity, q.q11.intensity, fx, fy);
    return t;
}

} // namespace dorlin
