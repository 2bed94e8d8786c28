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

// The four values gather hands the interpolation, per component: intensity,
// r, g, b, a, each at (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1).
enum { quad_intensity, quad_r, quad_g, quad_b, quad_a, quad_components };
struct texel_quad {
    std::int32_t q00[quad_components], q10[quad_components], q01[quad_components], q11[quad_components];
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

// box(0, x, y) is the pixel itself, never read past the border.
inline const std::uint8_t* box0_pixel(const rendering_buffer& view, int x, int y)
{
    const int w = int(view.width()), h = int(view.height());
    const int reach = tile_border - 1;
    x = x < -reach ? -reach : (x > w + reach ? w + reach : x);
    y = y < -reach ? -reach : (y > h + reach ? h + reach : y);
    return pixel_at(view, x, y);
}

// gather(n, x, y): box(n - 1) at (x, y), (x + 1, y), (x, y + 1) and
// (x + 1, y + 1) for odd n; one step left and up of those for even n.
// box(k) for k > 0 is gather(k) with each component the sum of the four
// values >> 2.
//
// Written out, box(n - 1) at those four places rests on box(n - 2) over a
// 3 x 3 square, and so on down to the pixels over an (n + 1)-square. Each
// step's square is computed once, from the pixels up, instead of recursing
// into the same boxes again: the same sums in the same order, 25 pixel
// reads at radius 4 instead of 256. Every even step moves the square one
// pixel left and up, so the pixels start n / 2 before (x, y).
template <int N>
texel_quad gather(const rendering_buffer& view, int x, int y)
{
    constexpr int side = N + 1;
    constexpr int back = N / 2;
    std::int32_t v[quad_components][side][side]; // [component][column][row]
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const std::uint8_t* p = box0_pixel(view, x - back + i, y - back + j);
            v[quad_r][i][j] = std::int32_t(p[2]) << texel_component_shift;
            v[quad_g][i][j] = std::int32_t(p[1]) << texel_component_shift;
            v[quad_b][i][j] = std::int32_t(p[0]) << texel_component_shift;
            v[quad_a][i][j] = std::int32_t(p[3]) << texel_component_shift;
            v[quad_intensity][i][j] = (v[quad_r][i][j] + v[quad_g][i][j] + v[quad_b][i][j]) / 3;
        }
    // In place: each value reads only ones after it in both directions.
    for (int k = 1; k < N; ++k)
        for (int c = 0; c < quad_components; ++c)
            for (int i = 0; i < side - k; ++i)
                for (int j = 0; j < side - k; ++j)
                    v[c][i][j] = (v[c][i][j] + v[c][i + 1][j] + v[c][i][j + 1] + v[c][i + 1][j + 1]) >> 2;
    texel_quad q;
    for (int c = 0; c < quad_components; ++c) {
        q.q00[c] = v[c][0][0];
        q.q10[c] = v[c][1][0];
        q.q01[c] = v[c][0][1];
        q.q11[c] = v[c][1][1];
    }
    return q;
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
    // Tile sides are powers of two.
    const int x0 = int(ix & (view.width() - 1)), y0 = int(iy & (view.height() - 1));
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
    auto component = [&](int c) { return bilinear(q.q00[c], q.q10[c], q.q01[c], q.q11[c]); };
    texel t;
    t.intensity = component(quad_intensity);
    t.r = component(quad_r);
    t.g = component(quad_g);
    t.b = component(quad_b);
    t.a = component(quad_a);
    set_slopes(t, q.q00[quad_intensity], q.q10[quad_intensity], q.q01[quad_intensity], q.q11[quad_intensity], fx, fy);
    return t;
}

} // namespace dorlin
