// Filtering inside one tile: texels read from the tile's pixels, nearest or
// interpolated over a radius. Positions are relative to the tile's inner
// view; a few pixels beyond its edges read the tile's rendered border.
//
// Radius 1 is bilinear interpolation of the four nearest pixels. Each
// further step first replaces every pixel by the average of a 2 x 2 block of
// the previous step's values, the block alternating toward right-and-down
// (odd steps) and left-and-up (even steps).
#pragma once

#include "base/rendering_buffer.hpp"
#include "base/texel.hpp"
#include "texture/block_blend.hpp"
#include "texture/tile.hpp"

#include <cstdint>

namespace dorlin {

constexpr int max_radius = 4;

// The values gather hands the interpolation: for each corner of a cell, at
// (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1), the components
// intensity, r, g, b, a.
enum { quad_intensity, quad_r, quad_g, quad_b, quad_a, quad_components };
enum { corner_00, corner_10, corner_01, corner_11, quad_corners };

struct texel_quad {
    std::int32_t values[quad_corners][quad_components];

    std::int32_t at(int corner, int component) const { return values[corner][component]; }
};

inline const std::uint8_t* pixel_at(const rendering_buffer& view, int x, int y)
{
    return view.row_ptr(y) + bytes_per_pixel * x;
}

// One component of a pixel (bytes B, G, R, A) in texel units.
inline std::int32_t pixel_component(const std::uint8_t* p, int component)
{
    switch (component) {
    case quad_intensity: return pixel_intensity(p);
    case quad_r: return std::int32_t(p[2]) << texel_component_shift;
    case quad_g: return std::int32_t(p[1]) << texel_component_shift;
    case quad_b: return std::int32_t(p[0]) << texel_component_shift;
    default: return std::int32_t(p[3]) << texel_component_shift;
    }
}

inline texel pixel_texel(const rendering_buffer& view, int x, int y) { return texel_from_pixel(pixel_at(view, x, y)); }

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

// box(0, x, y) is the pixel itself, never read past the border: a position
// along a side of the view, clamped to the pixels the border holds.
inline int clamp_to_border(int v, int side)
{
    const int reach = tile_border - 1;
    return v < -reach ? -reach : (v > side + reach ? side + reach : v);
}

// One value of the box steps: a pixel's b, g, r and a in texel units side by
// side in the four 16-bit lanes of one word, and its intensity. A value is
// at most 16320 (14 bits) and a sum of four at most 65280, so four lanes add
// in one addition without carrying into each other; shifted right by 2, each
// lane's low bits fall into the top of the lane below, which the mask clears.
struct box_value {
    std::uint64_t colour;
    std::int32_t intensity;
};

constexpr int box_lane_bits = 16;
constexpr std::uint64_t box_lane_mask = 0x3fff3fff3fff3fffull; // 14 bits a lane

inline box_value box_value_of(const std::uint8_t* p)
{
    const std::uint64_t lanes = std::uint64_t(p[0]) | std::uint64_t(p[1]) << box_lane_bits |
                                std::uint64_t(p[2]) << (2 * box_lane_bits) | std::uint64_t(p[3]) << (3 * box_lane_bits);
    return {lanes << texel_component_shift, pixel_intensity(p)};
}

// Every component the sum of the four values >> 2.
inline box_value box_average(const box_value& a, const box_value& b, const box_value& c, const box_value& d)
{
    return {((a.colour + b.colour + c.colour + d.colour) >> 2) & box_lane_mask,
            (a.intensity + b.intensity + c.intensity + d.intensity) >> 2};
}

// The components of a box value in the order gather hands them on.
inline void set_components(std::int32_t (&c)[quad_components], const box_value& v)
{
    auto lane = [&](int k) { return std::int32_t((v.colour >> (k * box_lane_bits)) & 0xffff); };
    c[quad_intensity] = v.intensity;
    c[quad_b] = lane(0);
    c[quad_g] = lane(1);
    c[quad_r] = lane(2);
    c[quad_a] = lane(3);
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
    int column_offset[side]; // bytes into a row
    for (int i = 0; i < side; ++i)
        column_offset[i] = bytes_per_pixel * clamp_to_border(x - back + i, int(view.width()));
    box_value v[side][side]; // [row][column]
    for (int j = 0; j < side; ++j) {
        const std::uint8_t* row = view.row_ptr(clamp_to_border(y - back + j, int(view.height())));
        for (int i = 0; i < side; ++i) v[j][i] = box_value_of(row + column_offset[i]);
    }
    // In place: each value reads only ones after it in both directions.
    for (int k = 1; k < N; ++k)
        for (int j = 0; j < side - k; ++j)
            for (int i = 0; i < side - k; ++i)
                v[j][i] = box_average(v[j][i], v[j][i + 1], v[j + 1][i], v[j + 1][i + 1]);
    texel_quad q;
    set_components(q.values[corner_00], v[0][0]);
    set_components(q.values[corner_10], v[0][1]);
    set_components(q.values[corner_01], v[1][0]);
    set_components(q.values[corner_11], v[1][1]);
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

// gather(1) read in place, for (x, y) inside the inner view: the 2 x 2 block
// from (x, y) right and down. Its right column and lower row lie at most one
// pixel past the view, always on the border, so box(0) has nothing to clamp.
// Each value is read where the blend uses it, so no quad is built.
class pixel_block {
public:
    pixel_block(const rendering_buffer& view, int x, int y)
        : upper_(pixel_at(view, x, y)), lower_(upper_ + view.stride())
    {
    }

    std::int32_t at(int corner, int component) const
    {
        const std::uint8_t* row = corner == corner_00 || corner == corner_10 ? upper_ : lower_;
        const int column = corner == corner_10 || corner == corner_11 ? 1 : 0;
        return pixel_component(row + bytes_per_pixel * column, component);
    }

private:
    const std::uint8_t* upper_;
    const std::uint8_t* lower_;
};

// The share of the next pixel for a position p whose truncation is i (p at
// least -1): (p - i) x texel_scale + 0.5, truncated. Found from p scaled by
// texel_scale, which is exact, so the weight needs no conversion of i back
// to double and does not wait for it. The same integer: for i = 0 the two
// are one formula. For i >= 1, P = p x texel_scale lies in [2^e, 2^(e+1))
// with e >= 14 and P < 2^53, so P, i x texel_scale and 0.5 are multiples of
// P's ulp u <= 1/2; (p - i) x texel_scale + 0.5 is then below 2^15 and a
// multiple of u >= 2^-38, exact in 53 bits, and P + 0.5 is exact too unless
// it reaches 2^(e+1), where it rounds within [2^(e+1), 2^(e+1) + 0.5] and
// truncates to 2^(e+1) as its exact value does. Truncating the exact sum
// and taking the whole number i x texel_scale off commute.
inline std::int32_t cell_weight(double p, unsigned i)
{
    // Left of the first pixel centre the weight goes on to the next one.
    if (i == 0 && p < 0.0) p += 1.0; // the index first: it is rarely 0
    const std::int64_t scaled = std::int64_t(p * double(texel_scale) + 0.5);
    return std::int32_t(scaled - (std::int64_t(i) << texel_shift));
}

inline cell_weights weights_in_cell(unsigned ix, unsigned iy, double px, double py)
{
    return {cell_weight(px, ix), cell_weight(py, iy)};
}

// The four values of a quad (a texel_quad or a pixel_block) blended
// bilinearly, with the slopes of their intensities. Inlined into each
// filter, so that values read in place stay in registers.
template <class Quad>
[[gnu::always_inline]] inline texel blend(const Quad& q, cell_weights w)
{
    auto bilinear = [&](int c) {
        const std::int32_t top = lerp(q.at(corner_00, c), q.at(corner_10, c), w.fx);
        const std::int32_t bottom = lerp(q.at(corner_01, c), q.at(corner_11, c), w.fx);
        return lerp(top, bottom, w.fy);
    };
    texel t;
    t.intensity = bilinear(quad_intensity);
    t.r = bilinear(quad_r);
    t.g = bilinear(quad_g);
    t.b = bilinear(quad_b);
    t.a = bilinear(quad_a);
    set_slopes(t, q.at(corner_00, quad_intensity), q.at(corner_10, quad_intensity), q.at(corner_01, quad_intensity),
               q.at(corner_11, quad_intensity), w.fx, w.fy);
    return t;
}

#if defined(__SSE2__)
// Radius 1, the usual filter, at level position (px, py), whose truncation
// (ix, iy) fell in this tile: its four pixels blended where they lie, the
// answer in the lanes it leaves the blend in.
[[gnu::always_inline]] inline block_answer blend_lanes_at(const rendering_buffer& view, unsigned ix, unsigned iy,
                                                          double px, double py)
{
    // Tile sides are powers of two.
    const int x0 = int(ix & (view.width() - 1)), y0 = int(iy & (view.height() - 1));
    const std::uint8_t* upper = pixel_at(view, x0, y0);
    return blend_block_lanes(upper, upper + view.stride(), weights_in_cell(ix, iy, px, py));
}
#endif

// blend_lanes_at's answer as a texel.
[[gnu::always_inline]] inline texel blend_at(const rendering_buffer& view, unsigned ix, unsigned iy, double px,
                                             double py)
{
#if defined(__SSE2__)
    return texel_of(blend_lanes_at(view, ix, iy, px, py));
#else
    const int x0 = int(ix & (view.width() - 1)), y0 = int(iy & (view.height() - 1));
    return blend(pixel_block(view, x0, y0), weights_in_cell(ix, iy, px, py));
#endif
}

// The texel at level position (px, py), whose truncation (ix, iy) fell in
// this tile, filtered with `radius` (0 nearest, up to max_radius).
inline texel interpolate(const rendering_buffer& view, int radius, unsigned ix, unsigned iy, double px, double py)
{
    // Tile sides are powers of two.
    const int x0 = int(ix & (view.width() - 1)), y0 = int(iy & (view.height() - 1));
    if (radius <= 0) return pixel_texel_with_slopes(view, x0, y0);
    if (radius == 1) return blend_at(view, ix, iy, px, py);
    return blend(gather(view, radius, x0, y0), weights_in_cell(ix, iy, px, py));
}

} // namespace dorlin
