#include "render/effects/blend_modes.hpp"

#include "render/effects/four_pixel_blend.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorlin {

namespace {

float multiply(float b, float s) { return b * s; }
float screen(float b, float s) { return b + s - b * s; }
float hard_light(float b, float s) { return s <= 0.5f ? multiply(b, 2 * s) : screen(b, 2 * s - 1); }

float soft_light(float b, float s)
{
    if (s <= 0.5f) return b - (1 - 2 * s) * b * (1 - b);
    const float d = b <= 0.25f ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}

float color_dodge(float b, float s)
{
    if (b <= 0) return 0;
    if (s >= 1) return 1;
    return std::min(1.0f, b / (1 - s));
}

float color_burn(float b, float s)
{
    if (b >= 1) return 1;
    if (s <= 0) return 0;
    return 1 - std::min(1.0f, (1 - b) / s);
}

float separable(blend_mode mode, float b, float s)
{
    switch (mode) {
    case blend_mode::multiply: return multiply(b, s);
    case blend_mode::screen: return screen(b, s);
    case blend_mode::overlay: return hard_light(s, b);
    case blend_mode::darken: return std::min(b, s);
    case blend_mode::lighten: return std::max(b, s);
    case blend_mode::color_dodge: return color_dodge(b, s);
    case blend_mode::color_burn: return color_burn(b, s);
    case blend_mode::hard_light: return hard_light(b, s);
    case blend_mode::soft_light: return soft_light(b, s);
    case blend_mode::difference: return std::fabs(b - s);
    case blend_mode::exclusion: return b + s - 2 * b * s;
    default: return s;
    }
}

// The non-separable modes keep a colour's luminosity or saturation. They
// run for every pixel a blended group's edges leave unlike its neighbours,
// so they are written out for the compiler to inline, each operation as the
// definition orders it: the same operations in the same order give the
// same bits.
#define DORLIN_BLEND_INLINE [[gnu::always_inline]] inline

DORLIN_BLEND_INLINE float lum(const channel_values& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

DORLIN_BLEND_INLINE float clipped(float v, float l, float n, float x, bool low, bool high)
{
    if (low) v = l + (v - l) * l / (l - n);
    if (high) v = l + (v - l) * (1 - l) / (x - l);
    return v;
}

DORLIN_BLEND_INLINE channel_values clip_color(channel_values c)
{
    const float l = lum(c);
    const float n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
    const bool low = n < 0 && l - n > 0, high = x > 1 && x - l > 0;
    if (!low && !high) return c;
    c.r = clipped(c.r, l, n, x, low, high);
    c.g = clipped(c.g, l, n, x, low, high);
    c.b = clipped(c.b, l, n, x, low, high);
    return c;
}

DORLIN_BLEND_INLINE channel_values set_lum(channel_values c, float l)
{
    const float d = l - lum(c);
    c.r += d;
    c.g += d;
    c.b += d;
    return clip_color(c);
}

DORLIN_BLEND_INLINE float sat(const channel_values& c)
{
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

DORLIN_BLEND_INLINE channel_values set_sat(channel_values c, float s)
{
    // The channels from the smallest to the largest, equal ones in their
    // own order: an insertion of each in turn.
    float* lo = &c.r;
    float* mid = &c.g;
    float* hi = &c.b;
    if (*mid < *lo) std::swap(lo, mid);
    if (*hi < *lo) {
        float* t = hi;
        hi = mid;
        mid = lo;
        lo = t;
    } else if (*hi < *mid) {
        std::swap(mid, hi);
    }
    if (*hi > *lo) {
        *mid = (*mid - *lo) * s / (*hi - *lo);
        *hi = s;
    } else {
        *mid = *hi = 0;
    }
    *lo = 0;
    return c;
}

DORLIN_BLEND_INLINE channel_values mixed_colors(blend_mode mode, const channel_values& b, const channel_values& s)
{
    switch (mode) {
    case blend_mode::hue: return set_lum(set_sat(s, sat(b)), lum(b));
    case blend_mode::saturation: return set_lum(set_sat(b, sat(s)), lum(b));
    case blend_mode::color: return set_lum(s, lum(b));
    case blend_mode::luminosity: return set_lum(b, lum(s));
    default: break;
    }
    channel_values r;
    for (int k = 0; k < 3; ++k) r[k] = separable(mode, b[k], s[k]);
    return r;
}

DORLIN_BLEND_INLINE channel_values blended_pixel(blend_mode mode, const channel_values& backdrop,
                                                 const channel_values& source)
{
    const float ab = backdrop.a, as = source.a;
    const channel_values mixed = mixed_colors(mode, unpremultiplied(backdrop), unpremultiplied(source));
    channel_values r;
    // Where only one of them is present it shows as it is; where both are,
    // the mix.
    r.r = (1 - ab) * source.r + (1 - as) * backdrop.r + as * ab * mixed.r;
    r.g = (1 - ab) * source.g + (1 - as) * backdrop.g + as * ab * mixed.g;
    r.b = (1 - ab) * source.b + (1 - as) * backdrop.b + as * ab * mixed.b;
    r.a = as + ab - as * ab;
    return r;
}

#undef DORLIN_BLEND_INLINE

} // namespace

channel_values blend_colors(blend_mode mode, const channel_values& b, const channel_values& s)
{
    return mixed_colors(mode, b, s);
}

channel_values blend_pixel(blend_mode mode, const channel_values& backdrop, const channel_values& source)
{
    return blended_pixel(mode, backdrop, source);
}

namespace {

bool separable_mode(blend_mode mode)
{
    return mode != blend_mode::hue && mode != blend_mode::saturation && mode != blend_mode::color &&
           mode != blend_mode::luminosity;
}

// The 65536 results of a separable mode with both pixels opaque, worked
// once per mode by the same arithmetic as any other pixel.
const agg::int8u* opaque_results(blend_mode mode)
{
    constexpr int mode_count = int(blend_mode::luminosity) + 1;
    static std::once_flag made[mode_count];
    static std::unique_ptr<agg::int8u[]> tables[mode_count];
    const int m = int(mode);
    std::call_once(made[m], [&] {
        auto table = std::make_unique<agg::int8u[]>(256 * 256);
        constexpr float unit = 1.0f / 255.0f;
        for (int b = 0; b < 256; ++b)
            for (int s = 0; s < 256; ++s) table[std::size_t(b) * 256 + std::size_t(s)] = to_byte(separable(mode, b * unit, s * unit));
        tables[m] = std::move(table);
    });
    return tables[m].get();
}

} // namespace

pixel_blender::pixel_blender(blend_mode mode, unsigned cover)
    : mode_(mode), cover_(cover), opaque_table_(separable_mode(mode) ? opaque_results(mode) : nullptr)
{
#if defined(__SSE2__)
    four_at_once_ = !separable_mode(mode);
#endif
}

void pixel_blender::operator()(agg::int8u* backdrop, const agg::int8u* source) { blend_row(backdrop, source, 1); }

void pixel_blender::blend_row(agg::int8u* backdrop, const agg::int8u* source, unsigned count)
{
    using order = agg::order_bgra;
    const bool full = cover_ == 255;
    const agg::int8u* table = full ? opaque_table_ : nullptr;
    unsigned k = 0;
#if defined(__SSE2__)
    // Four pixels at a time while each of them takes one of the three
    // ways that need no arithmetic: a transparent source leaves the
    // backdrop, a transparent backdrop at full cover takes the source, and
    // the pair blended last takes its result. Each pair has one way of its
    // own (a table's or the formula's, whose result is kept as the last),
    // so the ways give what the pixels give one at a time, in any order.
    const __m128i alpha_bits = _mm_set1_epi32(int(0xFFu << (8 * order::A)));
    const __m128i zero = _mm_setzero_si128();
    const __m128i full_mask = full ? _mm_set1_epi32(-1) : zero;
    for (; k + 4 <= count; k += 4, backdrop += 16, source += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(backdrop));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        const __m128i no_source = _mm_cmpeq_epi32(_mm_and_si128(s, alpha_bits), zero);
        const __m128i no_backdrop =
            _mm_andnot_si128(no_source, _mm_and_si128(full_mask, _mm_cmpeq_epi32(_mm_and_si128(b, alpha_bits), zero)));
        __m128i repeated = zero;
        if (has_last_)
            repeated = _mm_and_si128(_mm_cmpeq_epi32(b, _mm_set1_epi32(int(last_backdrop_))),
                                     _mm_cmpeq_epi32(s, _mm_set1_epi32(int(last_source_))));
        const __m128i settled = _mm_or_si128(_mm_or_si128(no_source, no_backdrop), repeated);
        if (_mm_movemask_epi8(settled) != 0xFFFF) {
            blend_row_one_by_one(backdrop, source, 4, table);
            continue;
        }
        if (_mm_movemask_epi8(no_source) == 0xFFFF) continue;
        const __m128i from_last = _mm_andnot_si128(_mm_or_si128(no_source, no_backdrop), repeated);
        const __m128i result = _mm_or_si128(_mm_or_si128(_mm_and_si128(no_source, b), _mm_and_si128(no_backdrop, s)),
                                            _mm_and_si128(from_last, _mm_set1_epi32(int(last_result_))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(backdrop), result);
    }
#endif
    blend_row_one_by_one(backdrop, source, count - k, table);
    blend_waiting();
}

void pixel_blender::blend_row_one_by_one(agg::int8u* backdrop, const agg::int8u* source, unsigned count,
                                         const agg::int8u* table)
{
    using order = agg::order_bgra;
    const bool full = cover_ == 255;
    for (unsigned k = 0; k < count; ++k, backdrop += 4, source += 4) {
        const unsigned source_alpha = source[order::A];
        if (source_alpha == 0) continue;
        // Over nothing the source shows as it is, whatever the mode.
        if (full && backdrop[order::A] == 0) {
            std::memcpy(backdrop, source, 4);
            continue;
        }
        std::uint32_t b, s;
        std::memcpy(&b, backdrop, 4);
        std::memcpy(&s, source, 4);
        if (table && source_alpha == 255 && backdrop[order::A] == 255) {
            std::uint32_t result = b;
            for (int ch : {order::R, order::G, order::B}) {
                const std::uint32_t mixed = table[std::size_t(backdrop[ch]) * 256 + source[ch]];
                result = (result & ~(0xFFu << byte_shift(ch))) | mixed << byte_shift(ch);
            }
            store_result(backdrop, b, s, result);
            continue;
        }
        if (has_last_ && b == last_backdrop_ && s == last_source_) {
            std::memcpy(backdrop, &last_result_, 4);
            continue;
        }
        kept_pair& kept = kept_[((b * 0x9E3779B1u) ^ (s * 0x85EBCA77u)) >> (32 - kept_pair_bits)];
        if (kept.backdrop == b && kept.source == s) {
            std::memcpy(backdrop, &kept.result, 4);
            keep_last(b, s, kept.result);
            continue;
        }
        if (four_at_once_) {
            wait_for_formula(backdrop, b, s);
            continue;
        }
        blend_formula(backdrop, b, s);
        kept = {b, s, last_result_};
    }
}

// A waiting pixel is written only by its own result, and no pixel reads
// another's: the results land as if each were blended in its turn.
void pixel_blender::wait_for_formula(agg::int8u* backdrop, std::uint32_t b, std::uint32_t s)
{
    waiting_at_[waiting_] = backdrop;
    waiting_backdrop_[waiting_] = b;
    waiting_source_[waiting_] = s;
    if (++waiting_ == 4) blend_waiting();
}

void pixel_blender::blend_waiting()
{
#if defined(__SSE2__)
    if (waiting_ == 0) return;
    for (unsigned k = waiting_; k < 4; ++k) {
        waiting_backdrop_[k] = waiting_backdrop_[0];
        waiting_source_[k] = waiting_source_[0];
    }
    std::uint32_t results[4];
    blend_four_pixels(mode_, cover_, waiting_backdrop_, waiting_source_, results);
    for (unsigned k = 0; k < waiting_; ++k) {
        const std::uint32_t b = waiting_backdrop_[k], s = waiting_source_[k];
        std::memcpy(waiting_at_[k], &results[k], 4);
        kept_[((b * 0x9E3779B1u) ^ (s * 0x85EBCA77u)) >> (32 - kept_pair_bits)] = {b, s, results[k]};
        keep_last(b, s, results[k]);
    }
    waiting_ = 0;
#endif
}

void pixel_blender::blend_formula(agg::int8u* backdrop, std::uint32_t b, std::uint32_t s)
{
    using order = agg::order_bgra;
    agg::int8u source[4];
    std::memcpy(source, &s, 4);
    if (cover_ == 255 && source[order::A] == 255 && backdrop[order::A] == 255) {
        // Both opaque: 255 / 255 reads as exactly 1, so unpremultiplying
        // changes no channel, the shares of source and backdrop alone are
        // 0 x c = +0, and the mix stands alone, as the general way below
        // gives it (-0 and NaN store as 0 either way).
        const channel_values mixed = mixed_colors(mode_, read_premultiplied(backdrop), read_premultiplied(source));
        store_result(backdrop, b, s, premultiplied_word({mixed.r, mixed.g, mixed.b, 1.0f}));
        return;
    }
    // The formulas run in single precision on the stored bytes (the cover
    // scaling the source exactly, as a group's opacity does before it
    // blends) and round once, to the nearest level, as the result is
    // stored: the canvas's own blends round their products to the nearest
    // level too.
    channel_values c = read_premultiplied(source);
    if (cover_ < 255) {
        const float k = float(cover_) / 255.0f;
        c = {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    store_result(backdrop, b, s, premultiplied_word(blended_pixel(mode_, read_premultiplied(backdrop), c)));
}

void pixel_blender::store_result(agg::int8u* backdrop, std::uint32_t b, std::uint32_t s, std::uint32_t result)
{
    std::memcpy(backdrop, &result, 4);
    keep_last(b, s, result);
}

void pixel_blender::keep_last(std::uint32_t b, std::uint32_t s, std::uint32_t result)
{
    last_backdrop_ = b;
    last_source_ = s;
    last_result_ = result;
    has_last_ = true;
}

} // namespace dorlin
