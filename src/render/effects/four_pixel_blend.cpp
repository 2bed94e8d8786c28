#include "render/effects/four_pixel_blend.hpp"

#if defined(__SSE2__)

#include <agg_color_rgba.h>
#include <emmintrin.h>

namespace dorlin {

namespace {

// Every helper inlines: four registers passed by value through memory
// would cost more than the arithmetic.
#define DORLIN_FOUR_INLINE [[gnu::always_inline]] inline

struct four_colours {
    __m128 r, g, b, a;
};

DORLIN_FOUR_INLINE __m128 select(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }

// The channel at byte `offset` of each word, as a float of its byte.
DORLIN_FOUR_INLINE __m128 channel(__m128i words, int offset)
{
    return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(words, 8 * offset), _mm_set1_epi32(0xFF)));
}

// read_premultiplied: each byte times 1 / 255.
DORLIN_FOUR_INLINE four_colours read(__m128i words)
{
    using order = agg::order_bgra;
    const __m128 unit = _mm_set1_ps(1.0f / 255.0f);
    return {_mm_mul_ps(channel(words, order::R), unit), _mm_mul_ps(channel(words, order::G), unit),
            _mm_mul_ps(channel(words, order::B), unit), _mm_mul_ps(channel(words, order::A), unit)};
}

// std::min(1.0f, v) is v < 1 ? v : 1, as _mm_min_ps(v, 1) picks.
DORLIN_FOUR_INLINE four_colours unpremultiplied(const four_colours& c)
{
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
    const __m128 present = _mm_cmpgt_ps(c.a, zero); // not (a <= 0)
    const __m128 k = _mm_div_ps(one, c.a);
    return {_mm_and_ps(present, _mm_min_ps(_mm_mul_ps(c.r, k), one)),
            _mm_and_ps(present, _mm_min_ps(_mm_mul_ps(c.g, k), one)),
            _mm_and_ps(present, _mm_min_ps(_mm_mul_ps(c.b, k), one)), _mm_and_ps(present, c.a)};
}

DORLIN_FOUR_INLINE __m128 lum(const four_colours& c)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(0.3f), c.r), _mm_mul_ps(_mm_set1_ps(0.59f), c.g)),
                      _mm_mul_ps(_mm_set1_ps(0.11f), c.b));
}

// The smallest and the largest of r, g, b as min_element and max_element
// find them: a later value replaces the one kept only when it is smaller
// (larger), which _mm_min_ps(later, kept) and _mm_max_ps(later, kept) do.
DORLIN_FOUR_INLINE __m128 smallest(const four_colours& c) { return _mm_min_ps(c.b, _mm_min_ps(c.g, c.r)); }
DORLIN_FOUR_INLINE __m128 largest(const four_colours& c) { return _mm_max_ps(c.b, _mm_max_ps(c.g, c.r)); }

DORLIN_FOUR_INLINE four_colours clip_color(four_colours c)
{
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 l = lum(c);
    const __m128 n = smallest(c), x = largest(c);
    const __m128 low = _mm_and_ps(_mm_cmplt_ps(n, zero), _mm_cmpgt_ps(_mm_sub_ps(l, n), zero));
    const __m128 high = _mm_and_ps(_mm_cmpgt_ps(x, one), _mm_cmpgt_ps(_mm_sub_ps(x, l), zero));
    auto clipped = [&](__m128 v) {
        v = select(low, _mm_add_ps(l, _mm_div_ps(_mm_mul_ps(_mm_sub_ps(v, l), l), _mm_sub_ps(l, n))), v);
        return select(high,
                      _mm_add_ps(l, _mm_div_ps(_mm_mul_ps(_mm_sub_ps(v, l), _mm_sub_ps(one, l)), _mm_sub_ps(x, l))), v);
    };
    c.r = clipped(c.r);
    c.g = clipped(c.g);
    c.b = clipped(c.b);
    return c;
}

DORLIN_FOUR_INLINE four_colours set_lum(four_colours c, __m128 l)
{
    const __m128 d = _mm_sub_ps(l, lum(c));
    c.r = _mm_add_ps(c.r, d);
    c.g = _mm_add_ps(c.g, d);
    c.b = _mm_add_ps(c.b, d);
    return clip_color(c);
}

DORLIN_FOUR_INLINE __m128 sat(const four_colours& c) { return _mm_sub_ps(largest(c), smallest(c)); }

// The channels from the smallest to the largest, equal ones in their own
// order (green inserted after red, then blue after both), as set_sat
// orders them one pixel at a time.
DORLIN_FOUR_INLINE four_colours set_sat(four_colours c, __m128 s)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 swapped = _mm_cmplt_ps(c.g, c.r);
    const __m128 lo1 = select(swapped, c.g, c.r), mid1 = select(swapped, c.r, c.g);
    const __m128 below_lo = _mm_cmplt_ps(c.b, lo1);
    const __m128 below_mid = _mm_andnot_ps(below_lo, _mm_cmplt_ps(c.b, mid1));
    const __m128 moved = _mm_or_ps(below_lo, below_mid);
    const __m128 lo = select(below_lo, c.b, lo1);
    const __m128 mid = select(below_lo, lo1, select(below_mid, c.b, mid1));
    const __m128 hi = select(moved, mid1, c.b);
    const __m128 spread = _mm_cmpgt_ps(hi, lo);
    const __m128 new_mid = _mm_and_ps(spread, _mm_div_ps(_mm_mul_ps(_mm_sub_ps(mid, lo), s), _mm_sub_ps(hi, lo)));
    const __m128 new_hi = _mm_and_ps(spread, s);
    // What each place holds now: the first of red and green is the lowest
    // unless blue went below it, the second the highest when blue went
    // below it.
    const __m128 at_lo1 = _mm_and_ps(below_lo, new_mid);
    const __m128 at_mid1 = select(moved, new_hi, new_mid);
    const __m128 at_b = select(below_lo, zero, select(below_mid, new_mid, new_hi));
    c.r = select(swapped, at_mid1, at_lo1);
    c.g = select(swapped, at_lo1, at_mid1);
    c.b = at_b;
    return c;
}

DORLIN_FOUR_INLINE four_colours mixed_colors(blend_mode mode, const four_colours& b, const four_colours& s)
{
    switch (mode) {
    case blend_mode::hue: return set_lum(set_sat(s, sat(b)), lum(b));
    case blend_mode::saturation: return set_lum(set_sat(b, sat(s)), lum(b));
    case blend_mode::color: return set_lum(s, lum(b));
    default: return set_lum(b, lum(s));
    }
}

// to_byte: v > 0 ? (v < 1 ? int(v x 255 + 0.5) : 255) : 0, NaN as 0.
DORLIN_FOUR_INLINE __m128i to_byte(__m128 v)
{
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128i rounded =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i in_range = _mm_castps_si128(_mm_cmplt_ps(v, one));
    const __m128i byte = _mm_or_si128(_mm_and_si128(in_range, rounded), _mm_andnot_si128(in_range, _mm_set1_epi32(255)));
    return _mm_and_si128(_mm_castps_si128(_mm_cmpgt_ps(v, zero)), byte);
}

// The smaller of two vectors of 0..255.
DORLIN_FOUR_INLINE __m128i smaller(__m128i a, __m128i b)
{
    const __m128i a_less = _mm_cmplt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(a_less, a), _mm_andnot_si128(a_less, b));
}

#undef DORLIN_FOUR_INLINE

} // namespace

void blend_four_pixels(blend_mode mode, unsigned cover, const std::uint32_t backdrop[4], const std::uint32_t source[4],
                       std::uint32_t result[4])
{
    using order = agg::order_bgra;
    const __m128i b_words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(backdrop));
    const __m128i s_words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const four_colours bd = read(b_words);
    four_colours c = read(s_words);
    if (cover < 255) {
        const __m128 k = _mm_set1_ps(float(cover) / 255.0f);
        c = {_mm_mul_ps(c.r, k), _mm_mul_ps(c.g, k), _mm_mul_ps(c.b, k), _mm_mul_ps(c.a, k)};
    }
    const four_colours mixed = mixed_colors(mode, unpremultiplied(bd), unpremultiplied(c));
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 ab = bd.a, as = c.a, both = _mm_mul_ps(as, ab);
    auto laid = [&](__m128 s, __m128 b, __m128 m) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, ab), s), _mm_mul_ps(_mm_sub_ps(one, as), b)),
                          _mm_mul_ps(both, m));
    };
    const __m128i a = to_byte(_mm_sub_ps(_mm_add_ps(as, ab), both));
    const __m128i r = smaller(a, to_byte(laid(c.r, bd.r, mixed.r)));
    const __m128i g = smaller(a, to_byte(laid(c.g, bd.g, mixed.g)));
    const __m128i b = smaller(a, to_byte(laid(c.b, bd.b, mixed.b)));
    const __m128i words =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(a, 8 * order::A), _mm_slli_epi32(r, 8 * order::R)),
                     _mm_or_si128(_mm_slli_epi32(g, 8 * order::G), _mm_slli_epi32(b, 8 * order::B)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(result), words);
}

} // namespace dorlin

#endif
