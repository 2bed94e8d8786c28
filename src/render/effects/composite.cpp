/*
 * Lays premultiplied BGRA buffers over one another, and copies, shifts or clears their pixels.
 * composite clips the area once, then picks a row loop: a pixel_blender for modes other than
 * normal, lay_over_row for full cover between different buffers, and lay_over_row_at for the rest,
 * including a buffer laid onto itself. The row loops check no bounds, so whoever calls them must
 * clip first.
 */
#include "render/effects/composite.hpp"

#include "render/effects/blend_modes.hpp"

#include "base/pixel_format.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorlin {

namespace {

// A row laid over at full cover, as blender_bgra32_pre blends each pixel:
// with k = 255 less the source's alpha, a colour channel d becomes
// (s + ((d k) >> 8)) mod 256 and the alpha 255 - (((255 - d) k) >> 8); an
// opaque source so becomes itself, and a transparent one leaves the pixel.
// With `ground`, every pixel below is that colour and isn't read.
void lay_over_row(agg::int8u* on, const agg::int8u* in, unsigned length, const agg::int8u* ground = nullptr)
{
    using order = agg::order_bgra;
    // Shared by both loops: the vector one takes groups of four, and the plain one finishes what
    // is left, or the whole row without SSE2.
    unsigned i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha_bits = _mm_set1_epi32(int(0xFFu << (8 * order::A)));
    // In 16-bit lanes: the alpha lanes of two pixels, and the low byte.
    const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i low_byte = _mm_set1_epi16(0xFF);
    static_assert(order::A == 3, "the alpha lanes are the fourth of each pixel");
    auto half = [&](__m128i d, __m128i s) {
        // k broadcast over each pixel's four lanes.
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i k = _mm_sub_epi16(low_byte, a);
        // Alpha goes in as 255 - d so that one multiplication serves all four lanes; the last xor
        // flips it back. An opaque pixel below gives 0 here and so stays opaque.
        const __m128i flipped = _mm_xor_si128(d, _mm_and_si128(alpha_lanes, low_byte));
        // The largest product, 255 x 255 = 65025, fits an unsigned 16-bit lane, so the shift must
        // be the logical one.
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(flipped, k), 8);
        // The source's alpha is dropped, since k already carries it. The mask wraps a sum past 255
        // as the byte cast in the plain loop does; without it the pack would saturate and the two
        // loops would differ.
        const __m128i colour = _mm_and_si128(_mm_add_epi16(_mm_andnot_si128(alpha_lanes, s), kept), low_byte);
        return _mm_xor_si128(colour, _mm_and_si128(alpha_lanes, low_byte));
    };
    std::int32_t ground_word = 0;
    if (ground) std::memcpy(&ground_word, ground, 4);
    const __m128i ground_pixels = _mm_set1_epi32(ground_word);
    for (; i + 4 <= length; i += 4, on += 16, in += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i transparent = _mm_cmpeq_epi32(_mm_and_si128(s, alpha_bits), zero);
        // With a ground the group must still be written, as the row doesn't hold that colour yet.
        if (!ground && _mm_movemask_epi8(transparent) == 0xFFFF) continue;
        const __m128i d = ground ? ground_pixels : _mm_loadu_si128(reinterpret_cast<const __m128i*>(on));
        const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        const __m128i laid = _mm_packus_epi16(lo, hi);
        // Transparent source pixels take d back unchanged, because the formula would darken them:
        // with k = 255, 200 becomes 51000 >> 8 = 199.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(on),
                         _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, laid)));
    }
#endif
    for (; i < length; ++i, on += 4, in += 4) {
        // Comes before the alpha test, so that a transparent source pixel still leaves the ground
        // behind.
        if (ground) std::memcpy(on, ground, 4);
        const unsigned a = in[order::A];
        if (a == 0) continue;
        const unsigned k = 255 - a;
        // For s = 100, a = 128 and d = 200, k is 127 and the result 100 + (25400 >> 8) = 199.
        for (int ch : {order::R, order::G, order::B}) on[ch] = agg::int8u(in[ch] + ((on[ch] * k) >> 8));
        on[order::A] = agg::int8u(255 - (((255 - on[order::A]) * k) >> 8));
    }
}

// A row laid over at a constant cover, each pixel as blender_bgra32_pre
// blends it (a transparent source pixel leaves the one below). When the
// source lies in the destination's own row, further right, the row runs
// from its end, so that no pixel is overwritten before it is read.
void lay_over_row_at(agg::int8u* on, const agg::int8u* in, unsigned length, agg::int8u cover, bool from_the_end)
{
    using order = agg::order_bgra;
    const int step = from_the_end ? -4 : 4;
    if (from_the_end) {
        // Needs a length of at least 1, which composite's test for an empty area ensures.
        on += std::size_t(length - 1) * 4;
        in += std::size_t(length - 1) * 4;
    }
    for (unsigned i = 0; i < length; ++i, on += step, in += step)
        blender_bgra32_pre::blend_pix(on, in[order::R], in[order::G], in[order::B], in[order::A], cover);
}

} // namespace

void composite(rendering_buffer& destination, const rendering_buffer& source, int x, int y, pixel_rect area,
               unsigned cover, blend_mode mode)
{
    // The source's first pixel lands at (x, y), and area bounds are inclusive. With x = 10, a
    // source 20 wide, a destination 25 wide and an area from 0 to 99, columns 10 to 24 remain.
    area.x1 = std::max({area.x1, 0, x});
    area.y1 = std::max({area.y1, 0, y});
    area.x2 = std::min({area.x2, int(destination.width()) - 1, x + int(source.width()) - 1});
    area.y2 = std::min({area.y2, int(destination.height()) - 1, y + int(source.height()) - 1});
    if (area.empty() || cover == 0) return;

    const unsigned length = unsigned(area.x2 - area.x1 + 1);
    const agg::int8u c = agg::int8u(std::min(cover, 255u));
    if (mode != blend_mode::normal) {
        // One blender serves all rows, so the pairs it has worked out carry over from row to row.
        pixel_blender blend_onto(mode, c);
        for (int row = area.y1; row <= area.y2; ++row) {
            agg::int8u* on = destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel;
            const agg::int8u* in = source.row_ptr(row - y) + std::size_t(area.x1 - x) * bytes_per_pixel;
            blend_onto.blend_row(on, in, length);
        }
        return;
    }
    // lay_over_row runs left to right and reads four source pixels before it writes, so a buffer
    // laid onto itself goes to the loop below, whose direction can change.
    if (c == 255 && destination.buf() != source.buf()) {
        for (int row = area.y1; row <= area.y2; ++row)
            lay_over_row(destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel,
                         source.row_ptr(row - y) + std::size_t(area.x1 - x) * bytes_per_pixel, length);
        return;
    }
    // With x above 0 each pixel is written from one to its left. In a shared row with x = 1, a run
    // from the start would change pixel 1 and then read it as the source of pixel 2.
    for (int row = area.y1; row <= area.y2; ++row)
        lay_over_row_at(destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel,
                        source.row_ptr(row - y) + std::size_t(area.x1 - x) * bytes_per_pixel, length, c, x > 0);
}

void composite_over(rendering_buffer& destination, const rendering_buffer& source)
{
    composite(destination, source, 0, 0, pixel_rect{0, 0, int(source.width()) - 1, int(source.height()) - 1}, 255);
}

void composite_over_ground(rendering_buffer& destination, const rendering_buffer& source, const rgba8& ground)
{
    using order = agg::order_bgra;
    agg::int8u colour[4];
    colour[order::R] = ground.r;
    colour[order::G] = ground.g;
    colour[order::B] = ground.b;
    colour[order::A] = ground.a;
    const unsigned w = destination.width(), h = destination.height();
    // Zero columns are laid when both share one buffer; each row is then filled with the ground
    // alone.
    const unsigned laid = source.buf() != destination.buf() ? std::min(w, source.width()) : 0;
    for (unsigned i = 0; i < h; ++i) {
        agg::int8u* row = destination.row_ptr(int(i));
        const unsigned over = i < source.height() ? laid : 0;
        if (over > 0) lay_over_row(row, source.row_ptr(int(i)), over, colour);
        // Columns right of the source, and whole rows below it, get the plain ground.
        for (unsigned j = over; j < w; ++j) std::memcpy(row + std::size_t(j) * bytes_per_pixel, colour, 4);
    }
}

void copy_pixels(rendering_buffer& destination, const rendering_buffer& source)
{
    // Only the size common to both is copied; destination pixels beyond it keep their values.
    const unsigned w = std::min(destination.width(), source.width());
    const unsigned h = std::min(destination.height(), source.height());
    for (unsigned i = 0; i < h; ++i)
        std::memcpy(destination.row_ptr(int(i)), source.row_ptr(int(i)), std::size_t(w) * bytes_per_pixel);
}

void copy_shifted(rendering_buffer& destination, const rendering_buffer& source, int x, int y)
{
    const int w = int(std::min(source.width(), destination.width()));
    const int h = int(std::min(source.height(), destination.height()));
    // Shifts past any buffer leave nothing to copy; clamping keeps the
    // column arithmetic within int.
    x = std::clamp(x, -w, w);
    y = std::clamp(y, -h, h);
    // j2 is exclusive. With w = 100, x = 30 fills columns 30 to 99 from 0 to 69, and x = -30 fills
    // 0 to 69 from 30 to 99. Pixels the shift uncovers aren't cleared.
    const int j1 = std::max(0, x), j2 = std::min(w, w + x); // destination columns
    if (j1 >= j2) return;
    for (int i = std::max(0, y); i < std::min(h, h + y); ++i)
        std::memcpy(destination.row_ptr(i) + j1 * bytes_per_pixel, source.row_ptr(i - y) + (j1 - x) * bytes_per_pixel,
                    std::size_t(j2 - j1) * bytes_per_pixel);
}

void clear_outside(rendering_buffer& pixels, const pixel_rect& area)
{
    const int w = int(pixels.width()), h = int(pixels.height());
    for (int i = 0; i < h; ++i) {
        agg::int8u* row = pixels.row_ptr(i);
        // The bounds are inclusive, and an area with no columns clears every row.
        if (i < area.y1 || i > area.y2 || area.x1 > area.x2) {
            std::memset(row, 0, std::size_t(w) * bytes_per_pixel);
            continue;
        }
        // The min covers an area that starts past the right edge: the whole row is cleared and
        // nothing beyond it.
        if (area.x1 > 0) std::memset(row, 0, std::size_t(std::min(area.x1, w)) * bytes_per_pixel);
        if (area.x2 + 1 < w) {
            // An area ending left of the buffer, say at x2 = -5, would give a negative start; it
            // clears from column 0 instead.
            const int from = std::max(0, area.x2 + 1);
            std::memset(row + from * bytes_per_pixel, 0, std::size_t(w - from) * bytes_per_pixel);
        }
    }
}

} // namespace dorlin
