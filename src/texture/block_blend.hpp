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

#include "base/rendering_buffer.hpp"
#include "base/texel.hpp"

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

// The intensities of the block's four pixels, (B + G + R) << 6 over 3, as
// 16-bit lanes upper left, upper right, lower left, lower right. `upper`
// and `lower` are the two pixel pairs as 16-bit lanes B0 G0 R0 A0 B1 G1 R1 A1.
inline __m128i block_intensities(__m128i upper, __m128i lower)
{
    // B + G and R of each pixel, then their sums: at most 765 each.
    const __m128i colour_only = _mm_set_epi16(0, 1, 1, 1, 0, 1, 1, 1);
    const __m128i halves = _mm_packs_epi32(_mm_madd_epi16(upper, colour_only), _mm_madd_epi16(lower, colour_only));
    const __m128i sums = _mm_madd_epi16(halves, _mm_set1_epi16(1));
    // Scaled by 64 the sums still fit 16 unsigned bits, where x / 3 is
    // (x * 43691) >> 17 for every x below 49152 (43691 = (2^17 + 1) / 3, off
    // by less than x / 2^17 / 3, which never reaches the next whole number).
    constexpr int third_shift = 17 - 16; // past the high half of the product
    const __m128i scaled = _mm_slli_epi16(_mm_packs_epi32(sums, sums), texel_component_shift);
    return _mm_srli_epi16(_mm_mulhi_epu16(scaled, _mm_set1_epi16(std::int16_t(43691))), third_shift);
}

// The slopes of set_slopes from the four intensities (16-bit lanes as
// block_intensities gives them), dx and dy in the two low 32-bit lanes:
// both weighted sums in one multiply-add, divided by texel_scale toward
// zero. The zero block needs no shortcut: its sums are 0.
inline __m128i block_slopes(__m128i intensities, __m128i wx, __m128i wy)
{
    // top = i10 - i00, bottom = i11 - i01, left = i00 - i01, right = i10 - i11.
    const __m128i minuends = _mm_shufflelo_epi16(intensities, _MM_SHUFFLE(1, 0, 3, 1));
    const __m128i subtrahends = _mm_shufflelo_epi16(intensities, _MM_SHUFFLE(3, 2, 2, 0));
    const __m128i differences = _mm_sub_epi16(minuends, subtrahends);
    // texel_scale - fy, fy for top and bottom; texel_scale - fx, fx for left and right.
    const __m128i sums = _mm_madd_epi16(differences, _mm_unpacklo_epi32(wy, wx));
    const __m128i toward_zero = _mm_and_si128(_mm_srai_epi32(sums, 31), _mm_set1_epi32(texel_scale - 1));
    return _mm_srai_epi32(_mm_add_epi32(sums, toward_zero), texel_shift);
}

// The block's answer as it leaves the multiply-adds: b, g, r, a in the
// four 32-bit lanes of `bgra`, the intensity in the low lane of
// `intensity`, dx and dy in the two low lanes of `slopes`.
struct block_answer {
    __m128i bgra, intensity, slopes;
};

// The block from `upper` (two pixels, B G R A each) and the two below it at
// `lower`, blended by w.
[[gnu::always_inline]] inline block_answer blend_block_lanes(const std::uint8_t* upper, const std::uint8_t* lower,
                                                             cell_weights w)
{
    const __m128i zero = _mm_setzero_si128();
    // A pixel pair as 16-bit lanes B0 G0 R0 A0 B1 G1 R1 A1, then each
    // component of the left pixel next to the right one's: B0 B1 G0 G1 ...
    auto side_by_side = [](__m128i v) { return _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8)); };
    auto pixels_of = [&](const std::uint8_t* p) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    };
    // Each 32-bit lane: texel_scale - w in its low half, w in its high half,
    // the weights of the left (upper) and right (lower) value of a pair.
    auto weights = [](std::int32_t share) {
        return _mm_set1_epi32(std::int32_t(std::uint32_t(share) << 16 | std::uint32_t(texel_scale - share)));
    };
    const __m128i wx = weights(w.fx), wy = weights(w.fy);
    const __m128i upper_pixels = pixels_of(upper), lower_pixels = pixels_of(lower);
    // A byte b stands for b << texel_component_shift: its row sum scaled by
    // that and shifted by texel_shift is the byte sum shifted by the
    // difference, exactly.
    constexpr int byte_row_shift = texel_shift - texel_component_shift;
    const __m128i top = _mm_srli_epi32(_mm_madd_epi16(side_by_side(upper_pixels), wx), byte_row_shift);
    const __m128i bottom = _mm_srli_epi32(_mm_madd_epi16(side_by_side(lower_pixels), wx), byte_row_shift);
    // Row values are at most 16320 and pack into 16 bits unchanged.
    const __m128i rows = side_by_side(_mm_packs_epi32(top, bottom));
    const __m128i bgra = _mm_srli_epi32(_mm_madd_epi16(rows, wy), texel_shift);

    // The intensities blend as the colours do: (a x (texel_scale - w) + b x
    // w) >> texel_shift is lerp(a, b, w), for the upper pair and the lower
    // pair at once, then for the two rows.
    const __m128i intensities = block_intensities(upper_pixels, lower_pixels);
    const __m128i intensity_rows = _mm_srli_epi32(_mm_madd_epi16(intensities, wx), texel_shift);
    const __m128i intensity = _mm_srli_epi32(_mm_madd_epi16(_mm_packs_epi32(intensity_rows, intensity_rows), wy),
                                             texel_shift);
    return {bgra, intensity, block_slopes(intensities, wx, wy)};
}

// The answer as a texel.
[[gnu::always_inline]] inline texel texel_of(const block_answer& answer)
{
    const __m128i bgra = answer.bgra;
    texel t;
    t.intensity = _mm_cvtsi128_si32(answer.intensity);
    t.b = _mm_cvtsi128_si32(bgra);
    t.g = _mm_cvtsi128_si32(_mm_shuffle_epi32(bgra, _MM_SHUFFLE(1, 1, 1, 1)));
    t.r = _mm_cvtsi128_si32(_mm_shuffle_epi32(bgra, _MM_SHUFFLE(2, 2, 2, 2)));
    t.a = _mm_cvtsi128_si32(_mm_shuffle_epi32(bgra, _MM_SHUFFLE(3, 3, 3, 3)));
    t.dx = _mm_cvtsi128_si32(answer.slopes);
    t.dy = _mm_cvtsi128_si32(_mm_shuffle_epi32(answer.slopes, _MM_SHUFFLE(1, 1, 1, 1)));
    return t;
}

// What write_host_result(texel_of(answer), result) writes, from the lanes
// without the texel between: the usual answer reaches the host's floats in
// a few vector steps instead of a conversion per component.
[[gnu::always_inline]] inline int write_host_result(const block_answer& answer, float* result)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bgra = answer.bgra;
    const __m128i alpha = _mm_shuffle_epi32(bgra, _MM_SHUFFLE(3, 3, 3, 3));
    // Colour premultiplied only strictly between transparent and
    // texel_scale - 1. Lanes are below 2^15 with empty high halves, so
    // each lane's c x alpha is one multiply-add of 16-bit pairs.
    const __m128i premultiplied = _mm_srli_epi32(_mm_madd_epi16(bgra, alpha), texel_shift);
    const __m128i partial =
        _mm_and_si128(_mm_cmpgt_epi32(alpha, zero), _mm_cmpgt_epi32(_mm_set1_epi32(texel_scale - 1), alpha));
    const __m128i colour = _mm_or_si128(_mm_and_si128(partial, premultiplied), _mm_andnot_si128(partial, bgra));
    // Intensity, r, g, b; then alpha, dx, dy, 0.
    const __m128i first = _mm_castps_si128(_mm_move_ss(
        _mm_castsi128_ps(_mm_shuffle_epi32(colour, _MM_SHUFFLE(0, 1, 2, 3))), _mm_castsi128_ps(answer.intensity)));
    const __m128i second = _mm_or_si128(_mm_slli_si128(_mm_move_epi64(answer.slopes), 4), _mm_srli_si128(bgra, 12));
    // Dividing by texel_scale, a power of two, is exact, so it is a
    // multiplication. The intensity goes out multiplied by alpha: (alpha /
    // texel_scale) x (intensity / texel_scale) rounds the exact product
    // once, as the intensity times alpha / texel_scale^2 (exact) does.
    const __m128 unit = _mm_set1_ps(1.0f / float(texel_scale));
    const __m128 alpha_share = _mm_mul_ps(_mm_cvtepi32_ps(alpha), _mm_mul_ps(unit, unit));
    _mm_storeu_ps(result, _mm_mul_ps(_mm_cvtepi32_ps(first), _mm_move_ss(unit, alpha_share)));
    _mm_storeu_ps(result + 4, _mm_mul_ps(_mm_cvtepi32_ps(second), unit));
    return host_result_written;
}

#endif

} // namespace dorlin
