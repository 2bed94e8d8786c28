#include "render/effects/composite.hpp"

#include "render/effects/blend_modes.hpp"

#include "base/pixel_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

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
        const __m128i flipped = _mm_xor_si128(d, _mm_and_si128(alpha_lanes, low_byte));
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(flipped, k), 8);
        const __m128i colour = _mm_and_si128(_mm_add_epi16(_mm_andnot_si128(alpha_lanes, s), kept), low_byte);
        return _mm_xor_si128(colour, _mm_and_si128(alpha_lanes, low_byte));
    };
    std::int32_t ground_word = 0;
    if (ground) std::memcpy(&ground_word, ground, 4);
    const __m128i ground_pixels = _mm_set1_epi32(ground_word);
    for (; i + 4 <= length; i += 4, on += 16, in += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i transparent = _mm_cmpeq_epi32(_mm_and_si128(s, alpha_bits), zero);
        if (!ground && _mm_movemask_epi8(transparent) == 0xFFFF) continue;
        const __m128i d = ground ? ground_pixels : _mm_loadu_si128(reinterpret_cast<const __m128i*>(on));
        const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
        const __m128i laid = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(on),
                         _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, laid)));
    }
#endif
    for (; i < length; ++i, on += 4, in += 4) {
        if (ground) std::memcpy(on, ground, 4);
        const unsigned a = in[order::A];
        if (a == 0) continue;
        const unsigned k = 255 - a;
        for (int ch : {order::R, order::G, order::B}) on[ch] = agg::int8u(in[ch] + ((on[ch] * k) >> 8));
        on[order::A] = agg::int8u(255 - (((255 - on[order::A]) * k) >> 8));
    }
}

} // namespace

void composite(rendering_buffer& destination, const rendering_buffer& source, int x, int y, pixel_rect area,
               unsigned cover, blend_mode mode)
{
    area.x1 = std::max({area.x1, 0, x});
    area.y1 = std::max({area.y1, 0, y});
    area.x2 = std::min({area.x2, int(destination.width()) - 1, x + int(source.width()) - 1});
    area.y2 = std::min({area.y2, int(destination.height()) - 1, y + int(source.height()) - 1});
    if (area.empty() || cover == 0) return;

    pixfmt_bgra32_pre to(destination);
    // The source is only read; the pixel format wants a mutable buffer.
    pixfmt_bgra32_pre from(const_cast<rendering_buffer&>(source));
    const unsigned length = unsigned(area.x2 - area.x1 + 1);
    const agg::int8u c = agg::int8u(std::min(cover, 255u));
    if (mode != blend_mode::normal) {
        pixel_blender blend_onto(mode, c);
        for (int row = area.y1; row <= area.y2; ++row) {
            agg::int8u* on = destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel;
            const agg::int8u* in = source.row_ptr(row - y) + std::size_t(area.x1 - x) * bytes_per_pixel;
            blend_onto.blend_row(on, in, length);
        }
        return;
    }
    if (c == 255 && destination.buf() != source.buf()) {
        for (int row = area.y1; row <= area.y2; ++row)
            lay_over_row(destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel,
                         source.row_ptr(row - y) + std::size_t(area.x1 - x) * bytes_per_pixel, length);
        return;
    }
    for (int row = area.y1; row <= area.y2; ++row) to.blend_from(from, area.x1, row, area.x1 - x, row - y, length, c);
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
    const unsigned laid = source.buf() != destination.buf() ? std::min(w, source.width()) : 0;
    for (unsigned i = 0; i < h; ++i) {
        agg::int8u* row = destination.row_ptr(int(i));
        const unsigned over = i < source.height() ? laid : 0;
        if (over > 0) lay_over_row(row, source.row_ptr(int(i)), over, colour);
        for (unsigned j = over; j < w; ++j) std::memcpy(row + std::size_t(j) * bytes_per_pixel, colour, 4);
    }
}

namespace {

// One premultiplied colour blended at one cover over runs of pixels, as
// blender_bgra32_pre blends each: a colour channel d becomes
// (c u + d k) >> 8 and the alpha 255 - (((255 - d) k) >> 8), with u the
// cover + 1 and k what the colour's scaled alpha leaves.
class solid_blend {
public:
    void set(const agg::int8u* colour, unsigned cover)
    {
        using order = agg::order_bgra;
        std::memcpy(colour_, colour, 4);
        const unsigned u = cover + 1, alpha = colour[order::A];
        const unsigned a = (alpha * u) >> 8;
        skip_ = alpha == 0;
        store_ = a == 255;
        k_ = 255 - a;
        // Each channel as ((add + (d ^ flip) x k) >> 8) ^ flip: the colour
        // channels with no flip, the alpha with d and the result flipped,
        // as 255 - d and 255 - result. Sixteen bits hold it while the
        // colour channels' add + 255 k does.
        wide_ = true;
        for (int ch = 0; ch < 4; ++ch) {
            add_[ch] = ch == order::A ? 0u : colour[ch] * u;
            flip_[ch] = ch == order::A ? 0xFF : 0;
            wide_ = wide_ && add_[ch] + 255 * k_ < 65536;
        }
    }

    void run(agg::int8u* p, unsigned n) const
    {
        if (skip_) return;
        if (store_) {
            for (unsigned i = 0; i < n; ++i) std::memcpy(p + 4 * i, colour_, 4);
            return;
        }
        unsigned i = 0;
#if defined(__SSE2__)
        if (wide_) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i flip = _mm_set_epi8(char(flip_[3]), char(flip_[2]), char(flip_[1]), char(flip_[0]),
                                              char(flip_[3]), char(flip_[2]), char(flip_[1]), char(flip_[0]),
                                              char(flip_[3]), char(flip_[2]), char(flip_[1]), char(flip_[0]),
                                              char(flip_[3]), char(flip_[2]), char(flip_[1]), char(flip_[0]));
            const __m128i add = _mm_set_epi16(short(add_[3]), short(add_[2]), short(add_[1]), short(add_[0]),
                                              short(add_[3]), short(add_[2]), short(add_[1]), short(add_[0]));
            const __m128i k = _mm_set1_epi16(short(k_));
            for (; i + 4 <= n; i += 4, p += 16) {
                const __m128i d = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), flip);
                const __m128i lo = _mm_srli_epi16(_mm_add_epi16(add, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), k)), 8);
                const __m128i hi = _mm_srli_epi16(_mm_add_epi16(add, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), k)), 8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_xor_si128(_mm_packus_epi16(lo, hi), flip));
            }
        }
#endif
        for (; i < n; ++i, p += 4)
            for (int ch = 0; ch < 4; ++ch)
                p[ch] = agg::int8u(((add_[ch] + unsigned(p[ch] ^ flip_[ch]) * k_) >> 8) ^ flip_[ch]);
    }

private:
    agg::int8u colour_[4] = {0, 0, 0, 0};
    bool skip_ = true, store_ = false, wide_ = false;
    unsigned k_ = 0;
    unsigned add_[4] = {0, 0, 0, 0};
    agg::int8u flip_[4] = {0, 0, 0, 0};
};

// std::lround, the half away from 0, without the call: for v >= 0 the
// whole part is v's floor and v less it is exact.
long rounded(double v)
{
    if (!(v >= 0.0 && v < 2147483647.0)) return std::lround(v);
    const long whole = long(v);
    return whole + (v - double(whole) >= 0.5 ? 1 : 0);
}

bool same(const agg::int8u* a, const agg::int8u* b) { return std::memcmp(a, b, 4) == 0; }

} // namespace

void composite_scaled(rendering_buffer& destination, const rendering_buffer& source, int x, int y, int coarseness,
                      pixel_rect area, unsigned cover, blend_mode mode)
{
    const int c = std::max(1, coarseness);
    area.x1 = std::max({area.x1, 0, x});
    area.y1 = std::max({area.y1, 0, y});
    area.x2 = std::min({area.x2, int(destination.width()) - 1, x + int(source.width()) * c - 1});
    area.y2 = std::min({area.y2, int(destination.height()) - 1, y + int(source.height()) * c - 1});
    if (area.empty() || cover == 0 || source.width() == 0 || source.height() == 0) return;
    pixfmt_bgra32_pre to(destination);
    const agg::int8u k = agg::int8u(std::min(cover, 255u));
    pixel_blender blend_onto(mode, k);
    const int w = int(source.width()), h = int(source.height());
    auto at = [&](int j, int i) { return source.row_ptr(std::clamp(i, 0, h - 1)) + std::clamp(j, 0, w - 1) * 4; };
    using order = agg::order_bgra;
    auto blend = [&](int col, int row, const agg::int8u* q) {
        if (q[order::A] == 0) return;
        if (mode != blend_mode::normal)
            blend_onto(destination.row_ptr(row) + std::size_t(col) * bytes_per_pixel, q);
        else
            to.blend_pixel(col, row, agg::rgba8(q[order::R], q[order::G], q[order::B], q[order::A]), k);
    };
    // Per column: the source column left of it and how far it is to the
    // next; the same for every row.
    const std::size_t columns = std::size_t(area.x2 - area.x1 + 1);
    std::vector<int> column_j(columns);
    std::vector<double> column_fx(columns);
    for (int col = area.x1; col <= area.x2; ++col) {
        const double u = (col - x + 0.5) / c - 0.5;
        const int j = int(std::floor(u));
        column_j[std::size_t(col - area.x1)] = j;
        column_fx[std::size_t(col - area.x1)] = u - j;
    }
    // Per column, for the two source rows the laid rows read between: the
    // source read across at the upper and the lower row (the lower as its
    // rise from the upper), and whether the two rows are each the same
    // across; the same for every laid row that reads those two.
    struct column_values {
        double top[4], rise[4];
        bool across;
    };
    std::vector<column_values> values(columns);
    int values_row = std::numeric_limits<int>::min();
    solid_blend solid;
    // The last column of the run that reads source column j (c is a power
    // of two, so u is exact): up to the middle of the next coarse pixel.
    auto run_end = [&](int j) { return x + c * (j + 1) + c / 2 - 1; };
    for (int row = area.y1; row <= area.y2; ++row) {
        const double v = (row - y + 0.5) / c - 0.5;
        const int i = int(std::floor(v));
        const double fy = v - i;
        if (i != values_row) {
            values_row = i;
            for (std::size_t n = 0; n < columns; ++n) {
                const int j = column_j[n];
                const double fx = column_fx[n];
                const agg::int8u *p00 = at(j, i), *p10 = at(j + 1, i), *p01 = at(j, i + 1), *p11 = at(j + 1, i + 1);
                column_values& cv = values[n];
                cv.across = same(p00, p10) && same(p01, p11);
                for (int ch = 0; ch < 4; ++ch) {
                    const double top = p00[ch] + (p10[ch] - p00[ch]) * fx;
                    const double bottom = p01[ch] + (p11[ch] - p01[ch]) * fx;
                    cv.top[ch] = top;
                    cv.rise[ch] = bottom - top;
                }
            }
        }
        for (int col = area.x1; col <= area.x2; ++col) {
            const std::size_t at_col = std::size_t(col - area.x1);
            const column_values& cv = values[at_col];
            agg::int8u q[4];
            for (int ch = 0; ch < 4; ++ch) q[ch] = agg::int8u(rounded(cv.top[ch] + cv.rise[ch] * fy));
            if (cv.across) {
                // Equal across: every column of the run reads the same,
                // and so do those of the next source columns while they
                // hold the same two pixels.
                const int j = column_j[at_col];
                const agg::int8u *p00 = at(j, i), *p01 = at(j, i + 1);
                int last_j = j;
                while (run_end(last_j) < area.x2 && same(at(last_j + 2, i), p00) && same(at(last_j + 2, i + 1), p01))
                    ++last_j;
                const int last = std::min(area.x2, run_end(last_j));
                if (mode == blend_mode::normal) {
                    solid.set(q, k);
                    solid.run(destination.row_ptr(row) + col * 4, unsigned(last - col + 1));
                } else {
                    for (int on = col; on <= last; ++on) blend(on, row, q);
                }
                col = last;
                continue;
            }
            blend(col, row, q);
        }
    }
}

void copy_pixels(rendering_buffer& destination, const rendering_buffer& source)
{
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
        if (i < area.y1 || i > area.y2 || area.x1 > area.x2) {
            std::memset(row, 0, std::size_t(w) * bytes_per_pixel);
            continue;
        }
        if (area.x1 > 0) std::memset(row, 0, std::size_t(std::min(area.x1, w)) * bytes_per_pixel);
        if (area.x2 + 1 < w) {
            const int from = std::max(0, area.x2 + 1);
            std::memset(row + from * bytes_per_pixel, 0, std::size_t(w - from) * bytes_per_pixel);
        }
    }
}

} // namespace dorlin
