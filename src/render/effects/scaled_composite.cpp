// Laying a coarse effect result onto the canvas, read bilinearly between
// the centres of its pixels.
#include "render/effects/composite.hpp"

#include "render/effects/blend_modes.hpp"

#include "base/pixel_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorlin {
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

// Any mode and coarseness: each read worked in double, which holds it
// exactly (every weight is a multiple of 1 / 2c), and rounded.
void lay_scaled_any(rendering_buffer& destination, const rendering_buffer& source, int x, int y, int c,
                    const pixel_rect& area, unsigned cover, blend_mode mode)
{
    pixfmt_bgra32_pre to(destination);
    const agg::int8u k = agg::int8u(std::min(cover, 255u));
    pixel_blender blend_onto(mode, k);
    const int w = int(source.width()), h = int(source.height());
    auto at = [&](int j, int i) { return source.row_ptr(std::clamp(i, 0, h - 1)) + std::clamp(j, 0, w - 1) * 4; };
    using order = agg::order_bgra;
    const bool blends = mode != blend_mode::normal;
    // Per column: the source column left of it and how far it is to the
    // next; the same for every row.
    const std::size_t columns = std::size_t(area.x2 - area.x1 + 1);
    // With a mode, a row's reads are gathered and the row blended whole,
    // as the fine composite blends one: a pixel's result depends on its
    // own pair alone, and the row's blend works the non-separable modes
    // out four pixels at once.
    std::vector<std::uint32_t> reads(blends ? columns : 0);
    auto blend = [&](int col, int row, const agg::int8u* q) {
        if (blends)
            std::memcpy(&reads[std::size_t(col - area.x1)], q, 4);
        else if (q[order::A] != 0)
            to.blend_pixel(col, row, agg::rgba8(q[order::R], q[order::G], q[order::B], q[order::A]), k);
    };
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
                if (!blends) {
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
        if (blends)
            blend_onto.blend_row(destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel,
                                 reinterpret_cast<const agg::int8u*>(reads.data()), unsigned(columns));
    }
}

// The finest coarseness whose reads the exact path below holds in 16 bits
// per source row: a row read across is a channel times 2c, at most
// 255 x 128 < 2^15.
constexpr int exact_path_coarsest = 64;

std::int32_t load32(const agg::int8u* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A channel d under a premultiplied colour q at cover: (q u + d k) >> 8
// for the colours and 255 - (((255 - d) k) >> 8) for the alpha, with
// u = cover + 1 and k = 255 - ((alpha u) >> 8); an alpha of 0 leaves d.
void blend_one(agg::int8u* d, const agg::int8u* q, unsigned u)
{
    using order = agg::order_bgra;
    const unsigned alpha = q[order::A];
    if (alpha == 0) return;
    const unsigned k = 255 - ((alpha * u) >> 8);
    for (int ch = 0; ch < 4; ++ch)
        d[ch] = ch == order::A ? agg::int8u(255 - (((255 - d[ch]) * k) >> 8)) : agg::int8u((q[ch] * u + d[ch] * k) >> 8);
}

// Coarseness 2 to 64, in integers. With t = 2 (col - x)
// + 1 - c, a column reads source column j = floor(t / 2c) and the next at
// weight m = t - 2cj (odd, below 2c), and a row likewise source row i and
// the next at weight n: the read is N / (2c)^2 with N a whole number, the
// sum of the four pixels times (2c - m)(2c - n), m (2c - n), (2c - m) n and
// m n, so rounding half away from 0 is (N + 2c^2) >> log2(4c^2), the same
// as the double arithmetic gives. Each source row is read across once for
// every column (a channel times 2c, two rows side by side in 16 bits) and
// shared by the c laid rows between it and the next; a laid row is the two
// weighted together, one multiply-add a channel pair. Its pixels are then
// laid in runs of one colour, each run blended four pixels at a time; a
// row whose two source rows read the same across keeps the runs of the
// row before. With a blend mode each laid row's reads are blended whole,
// as the fine composite blends a row.
void lay_scaled_exact(rendering_buffer& destination, const rendering_buffer& source, int x, int y, int c,
                      const pixel_rect& area, unsigned cover, blend_mode mode)
{
    const int w = int(source.width()), h = int(source.height());
    const int two_c = 2 * c;
    int scale_shift = 2;
    while ((1 << scale_shift) < 4 * c * c) ++scale_shift;
    const std::int32_t half = 2 * c * c;
    const unsigned u = std::min(cover, 255u) + 1;
    const bool blends = mode != blend_mode::normal;
    std::optional<pixel_blender> blend_onto;
    if (blends) blend_onto.emplace(mode, u - 1);

    const int columns = area.x2 - area.x1 + 1;
    // Per column: the byte offsets of the source pixels it reads between
    // (clamped to the source) and the weight of the right one.
    std::vector<std::size_t> column_left(static_cast<std::size_t>(columns)), column_right(column_left.size());
    std::vector<int> column_m(column_left.size());
    for (int n = 0; n < columns; ++n) {
        const int t = 2 * (area.x1 + n - x) + 1 - c;
        const int j = floor_div(t, two_c);
        column_left[std::size_t(n)] = std::size_t(std::clamp(j, 0, w - 1)) * 4;
        column_right[std::size_t(n)] = std::size_t(std::clamp(j + 1, 0, w - 1)) * 4;
        column_m[std::size_t(n)] = t - j * two_c;
    }
    // Per column, the upper and the lower source row read across, channel
    // by channel side by side: B upper, B lower, G upper ...
    std::vector<std::int16_t> across(std::size_t(columns) * 8 + 8);
    // The laid row's colours, and its runs of one colour.
    std::vector<std::uint32_t> colours(std::size_t(columns) + 4);
    struct run {
        int from, length;
        solid_blend blend;
    };
    std::vector<run> runs;
    runs.reserve(std::size_t(columns));
    int rows_of = std::numeric_limits<int>::min(), weight_of = -1;
    bool level = false;
    for (int row = area.y1; row <= area.y2; ++row) {
        const int t = 2 * (row - y) + 1 - c;
        const int i = floor_div(t, two_c);
        const int n_weight = t - i * two_c;
        if (i != rows_of) {
            rows_of = i;
            weight_of = -1;
            const agg::int8u* upper = source.row_ptr(std::clamp(i, 0, h - 1));
            const agg::int8u* lower = source.row_ptr(std::clamp(i + 1, 0, h - 1));
            int n = 0;
#if defined(__SSE2__)
            // Lanes of B upper, B lower, G upper ... for the left and the
            // right source pixel, weighted and added; the rows differ
            // where a lane's two halves do.
            const __m128i zero = _mm_setzero_si128();
            __m128i differ = zero;
            auto pair = [&](std::size_t offset) {
                return _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(load32(upper + offset)),
                                                           _mm_cvtsi32_si128(load32(lower + offset))),
                                         zero);
            };
            for (; n < columns; ++n) {
                const std::size_t l = column_left[std::size_t(n)], r = column_right[std::size_t(n)];
                const int m = column_m[std::size_t(n)];
                const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(pair(l), _mm_set1_epi16(short(two_c - m))),
                                                  _mm_mullo_epi16(pair(r), _mm_set1_epi16(short(m))));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(&across[std::size_t(n) * 8]), sum);
                differ = _mm_or_si128(differ, _mm_xor_si128(_mm_slli_epi32(sum, 16),
                                                            _mm_and_si128(sum, _mm_set1_epi32(-65536))));
            }
            level = _mm_movemask_epi8(_mm_cmpeq_epi8(differ, zero)) == 0xFFFF;
#else
            level = true;
#endif
            for (; n < columns; ++n) {
                const std::size_t l = column_left[std::size_t(n)], r = column_right[std::size_t(n)];
                const int m = column_m[std::size_t(n)];
                std::int16_t* a = &across[std::size_t(n) * 8];
                for (int ch = 0; ch < 4; ++ch) {
                    a[2 * ch] = std::int16_t(upper[l + ch] * (two_c - m) + upper[r + ch] * m);
                    a[2 * ch + 1] = std::int16_t(lower[l + ch] * (two_c - m) + lower[r + ch] * m);
                    level = level && a[2 * ch] == a[2 * ch + 1];
                }
            }
        }
        if (weight_of < 0 || (!level && weight_of != n_weight)) {
            weight_of = n_weight;
            // Every channel: upper (2c - n) + lower n, then rounded.
            const std::int32_t pair = std::int32_t(std::uint32_t(n_weight) << 16 | std::uint32_t(two_c - n_weight));
            int n = 0;
#if defined(__SSE2__)
            const __m128i weights = _mm_set1_epi32(pair), add = _mm_set1_epi32(half);
            const __m128i shift = _mm_cvtsi32_si128(scale_shift);
            auto read = [&](int k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&across[std::size_t(k) * 8]));
                return _mm_sra_epi32(_mm_add_epi32(_mm_madd_epi16(v, weights), add), shift);
            };
            for (; n + 4 <= columns; n += 4) {
                const __m128i lo = _mm_packs_epi32(read(n), read(n + 1));
                const __m128i hi = _mm_packs_epi32(read(n + 2), read(n + 3));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(&colours[std::size_t(n)]), _mm_packus_epi16(lo, hi));
            }
#endif
            for (; n < columns; ++n) {
                const std::int16_t* a = &across[std::size_t(n) * 8];
                agg::int8u q[4];
                for (int ch = 0; ch < 4; ++ch)
                    q[ch] = agg::int8u((a[2 * ch] * (two_c - n_weight) + a[2 * ch + 1] * n_weight + half) >> scale_shift);
                std::memcpy(&colours[std::size_t(n)], q, 4);
            }
            runs.clear();
            for (int from = 0; from < columns && !blends;) {
                int to = from + 1;
                while (to < columns && colours[std::size_t(to)] == colours[std::size_t(from)]) ++to;
                run r{from, to - from, {}};
                r.blend.set(reinterpret_cast<const agg::int8u*>(&colours[std::size_t(from)]), u - 1);
                runs.push_back(r);
                from = to;
            }
        }
        agg::int8u* line = destination.row_ptr(row) + std::size_t(area.x1) * bytes_per_pixel;
        if (blends) blend_onto->blend_row(line, reinterpret_cast<const agg::int8u*>(colours.data()), unsigned(columns));
        for (const run& r : runs) {
            if (r.length == 1)
                blend_one(line + std::size_t(r.from) * 4, reinterpret_cast<const agg::int8u*>(&colours[std::size_t(r.from)]), u);
            else
                r.blend.run(line + std::size_t(r.from) * 4, unsigned(r.length));
        }
    }
}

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
    if (c >= 2 && c <= exact_path_coarsest)
        lay_scaled_exact(destination, source, x, y, c, area, cover, mode);
    else
        lay_scaled_any(destination, source, x, y, c, area, cover, mode);
}

} // namespace dorlin
