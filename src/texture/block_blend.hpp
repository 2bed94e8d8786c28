// Radius 1 over a 2 x 2 block of pixels, the usual filter, with every
// colour product of a row in one multiply-add.
//
// Each step of the bilinear blend is (a x (texel_scale - w) + b x w) >>
// texel_shift. Colour bytes and the weights fit 16-bit lanes (a weight is at
// most texel_scale, 16384), and SSE2's multiply-add of 16-bit pairs gives
// exactly that sum in 32 bits, so a row's four colour components take one
// instruction instead of four multiplications and their shifts. The sums
// are the same integers as the plain formula's, so are the answers.
#pragma once

#include "render/rendering_buffer.hpp"
#include "render/texel.hpp"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorlin {

// Where (px, py) lies in the cell right and down of (ix, iy): the weights
// of the right column and of the lower row, in 1/texel_scale.
struct cell_weights {
    std::int32_t fx, fy;
};

// The intensity of a pixel as a texel holds it: (B + G + R) << 6, over 3.
inline std::int32_t pixel_intensity(const std::uint8_t* p)
{
    return std::int32_t(((unsigned(p[0]) + p[1] + p[2]) << texel_component_shift) / 3u);
}

// (a x (texel_scale - w) + b x w) >> texel_shift for a, b >= 0 and w in
// 0..texel_scale, with one product: a x texel_scale is a whole multiple of
// the divisor, so the sum rounds down as a + (b - a) x w alone does (an
// arithmetic shift rounds a negative difference down too).
inline std::int32_t lerp(std::int32_t a, std::int32_t b, std::int32_t w)
{
    return a + (((b - a) * w) >> texel_shift);
}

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

#if defined(__SSE2__)

// The block from `upper` (two pixels, B G R A each) and the two below it at
// `lower`, blended by w.
inline texel blend_block(const std::uint8_t* upper, const std::uint8_t* lower, cell_weights w)
{
    const __m128i zero = _mm_setzero_si128();
    // A pixel pair as 16-bit lanes B0 G0 R0 A0 B1 G1 R1 A1, then each
    // component of the left pixel next to the right one's: B0 B1 G0 G1 ...
    auto side_by_side = [](__m128i v) { return _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)); };
    auto pair_of = [&](const std::uint8_t* p) {
        return side_by_side(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero));
    };
    // Each 32-bit lane: texel_scale - w in its low half, w in its high half,
    // the weights of the left (upper) and right (lower) value of a pair.
    auto weights = [](std::int32_t share) {
        return _mm_set1_epi32(std::int32_t(std::uint32_t(share) << 16 | std::uint32_t(texel_scale - share)));
    };
    const __m128i wx = weights(w.fx), wy = weights(w.fy);
    // A byte b stands for b << texel_component_shift: its row sum scaled by
    // that and shifted by texel_shift is the byte sum shifted by the
    // difference, exactly.
    constexpr int byte_row_shift = texel_shift - texel_component_shift;
    const __m128i top = _mm_srli_epi32(_mm_madd_epi16(pair_of(upper), wx), byte_row_shift);
    const __m128i bottom = _mm_srli_epi32(_mm_madd_epi16(pair_of(lower), wx), byte_row_shift);
    // Row values are at most 16320 and pack into 16 bits unchanged.
    const __m128i rows = side_by_side(_mm_packs_epi32(top, bottom));
    alignas(16) std::int32_t bgra[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(bgra), _mm_srli_epi32(_mm_madd_epi16(rows, wy), texel_shift));

    const std::int32_t i00 = pixel_intensity(upper), i10 = pixel_intensity(upper + bytes_per_pixel);
    const std::int32_t i01 = pixel_intensity(lower), i11 = pixel_intensity(lower + bytes_per_pixel);
    texel t;
    t.intensity = lerp(lerp(i00, i10, w.fx), lerp(i01, i11, w.fx), w.fy);
    t.b = bgra[0];
    t.g = bgra[1];
    t.r = bgra[2];
    t.a = bgra[3];
    set_slopes(t, i00, i10, i01, i11, w.fx, w.fy);
    return t;
}

#endif

} // namespace dorlin
