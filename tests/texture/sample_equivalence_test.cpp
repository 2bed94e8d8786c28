// The sampler's quick paths against the plain formulas they stand in for:
// the level read from a table of float patterns against the square root and
// division, and the filters against the box steps by their recursive
// definition and the bilinear blend written out with two products per step.
#include "texture/sampler.hpp"
#include "texture/tile_filter.hpp"

#include "support/texture/tile_test_renderers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using dorlin::texel;

int reference_level(float det)
{
    const double across = 2.0 / std::sqrt(std::fabs(double(det)));
    const std::uint32_t n =
        across < 4294967295.0 ? std::uint32_t(across) : std::numeric_limits<std::uint32_t>::max();
    return std::max(1, int(std::bit_width(n)));
}

::testing::AssertionResult level_matches(std::uint32_t bits)
{
    const float det = std::bit_cast<float>(bits);
    if (std::isnan(det)) return ::testing::AssertionSuccess(); // turned away before the level is asked
    const int got = dorlin::footprint_level(det), want = reference_level(det);
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "det " << det << " (bits " << bits << "): level " << got << ", not "
                                         << want;
}

TEST(sample_equivalence, level_from_the_table_is_the_level_from_the_square_root)
{
    // Around every area whose side in pixels is exactly a power of two, on
    // both sides of 0: there the level steps.
    for (int k = 0; k <= 40; ++k) {
        const float det = float(std::ldexp(4.0, -2 * k)); // 2 / sqrt(det) = 2^k
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(det);
        for (std::uint32_t d = 0; d <= 64; ++d)
            for (std::uint32_t sign : {0u, 0x80000000u}) {
                ASSERT_TRUE(level_matches((bits + d) | sign));
                ASSERT_TRUE(level_matches((bits - d) | sign));
            }
    }
    // Around every area that is 4 / n^2 for a whole pixel count n.
    for (std::uint32_t n = 1; n <= (1u << 17); ++n) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(float(4.0 / (double(n) * double(n))));
        for (std::uint32_t d = 0; d <= 2; ++d) {
            ASSERT_TRUE(level_matches(bits + d));
            ASSERT_TRUE(level_matches(bits - d));
        }
    }
    // Zero, the smallest and largest floats, infinity.
    for (std::uint32_t bits : {0u, 1u, 0x007fffffu, 0x00800000u, 0x7f7fffffu, 0x7f800000u, 0x80000000u, 0xff800000u})
        ASSERT_TRUE(level_matches(bits));
    // And any float at all.
    std::mt19937 random(11);
    for (int i = 0; i < (1 << 21); ++i) ASSERT_TRUE(level_matches(std::uint32_t(random())));
}

// Component c (intensity, r, g, b, a) of box(k, x, y) by its recursive
// definition: the pixel for k = 0, else the four values of gather(k) summed
// and shifted.
std::int32_t reference_box(const dorlin::rendering_buffer& view, int k, int x, int y, int c);

// gather(n, x, y) by definition, corner by corner: (x, y), (x + 1, y),
// (x, y + 1), (x + 1, y + 1), one step left and up for even n.
std::int32_t reference_gather(const dorlin::rendering_buffer& view, int n, int x, int y, int corner, int c)
{
    const int back = n % 2 == 0 ? 1 : 0;
    return reference_box(view, n - 1, x - back + corner % 2, y - back + corner / 2, c);
}

std::int32_t reference_box(const dorlin::rendering_buffer& view, int k, int x, int y, int c)
{
    if (k == 0) {
        x = std::clamp(x, -5, int(view.width()) + 5);
        y = std::clamp(y, -5, int(view.height()) + 5);
        const std::uint8_t* p = view.row_ptr(y) + 4 * x;
        const std::int32_t b = p[0] << 6, g = p[1] << 6, r = p[2] << 6, a = p[3] << 6;
        const std::int32_t values[] = {(r + g + b) / 3, r, g, b, a};
        return values[c];
    }
    std::int32_t sum = 0;
    for (int corner = 0; corner < 4; ++corner) sum += reference_gather(view, k, x, y, corner, c);
    return sum >> 2;
}

// The filter written out as the plain formula: gather's four values, each
// row blended with two products and a shift, then the two rows, and the
// slopes of the four intensities.
texel reference_filter(const dorlin::rendering_buffer& view, int radius, unsigned ix, unsigned iy, float px, float py)
{
    const int x0 = int(ix % view.width()), y0 = int(iy % view.height());
    if (px < 0.0f && ix == 0) px += 1.0f;
    if (py < 0.0f && iy == 0) py += 1.0f;
    const std::uint32_t fx = std::uint32_t(std::int32_t((px - float(ix)) * 16384.0f + 0.5f));
    const std::uint32_t fy = std::uint32_t(std::int32_t((py - float(iy)) * 16384.0f + 0.5f));
    auto q = [&](int corner, int c) { return std::uint32_t(reference_gather(view, radius, x0, y0, corner, c)); };
    auto bilinear = [&](int c) {
        const std::uint32_t top = (q(0, c) * (16384 - fx) + q(1, c) * fx) >> 14;
        const std::uint32_t bottom = (q(2, c) * (16384 - fx) + q(3, c) * fx) >> 14;
        return std::int32_t((top * (16384 - fy) + bottom * fy) >> 14);
    };
    texel t;
    t.intensity = bilinear(0);
    t.r = bilinear(1);
    t.g = bilinear(2);
    t.b = bilinear(3);
    t.a = bilinear(4);
    const std::int32_t i00 = std::int32_t(q(0, 0)), i10 = std::int32_t(q(1, 0));
    const std::int32_t i01 = std::int32_t(q(2, 0)), i11 = std::int32_t(q(3, 0));
    const std::int32_t top = i10 - i00, bottom = i11 - i01, left = i00 - i01, right = i10 - i11;
    if (top != 0 || bottom != 0 || left != 0 || right != 0) {
        t.dx = (top * (16384 - std::int32_t(fy)) + bottom * std::int32_t(fy)) / 16384;
        t.dy = (left * (16384 - std::int32_t(fx)) + right * std::int32_t(fx)) / 16384;
    }
    return t;
}

TEST(sample_equivalence, filters_match_the_plain_bilinear_formula)
{
    // Every pixel its own colour and alpha, borders included, so that a
    // wrong pixel or weight shows in the result.
    dorlin::testing::pattern_renderer source([](int, int x, int y) {
        const unsigned h = (unsigned(x) * 2654435761u) ^ (unsigned(y) * 40503u + 0x9e37u);
        return dorlin::rgba8(agg::int8u(h), agg::int8u(h >> 8), agg::int8u(h >> 16), agg::int8u(h >> 24));
    });
    dorlin::tile_cache cache;
    struct level_positions {
        int level;
        std::vector<float> along; // pixel positions, used for both axes
    };
    // Level 3 is one small tile; level 9 has tile edges at 256.
    const level_positions levels[] = {
        {3, {-0.49f, -0.25f, -0.01f, 0.0f, 0.3f, 1.0f, 3.5f, 6.99f, 7.0f, 7.25f, 7.49f}},
        {9, {-0.4f, -0.001f, 0.0f, 0.75f, 254.5f, 255.0f, 255.3f, 255.99f, 256.0f, 256.5f, 511.0f, 511.4f}},
    };
    for (const level_positions& l : levels)
        for (float px : l.along)
            for (float py : l.along) {
                const unsigned ix = unsigned(int(px)), iy = unsigned(int(py));
                const dorlin::tile& t = cache.lookup(l.level, ix, iy, source);
                ASSERT_FALSE(t.uniform());
                for (int radius = 1; radius <= dorlin::max_radius; ++radius) {
                    const texel got = dorlin::interpolate(t.view, radius, ix, iy, px, py);
                    const texel want = reference_filter(t.view, radius, ix, iy, px, py);
                    const std::int32_t g[] = {got.intensity, got.r, got.g, got.b, got.a, got.dx, got.dy};
                    const std::int32_t w[] = {want.intensity, want.r, want.g, want.b, want.a, want.dx, want.dy};
                    for (int c = 0; c < 7; ++c)
                        ASSERT_EQ(g[c], w[c]) << "level " << l.level << " at " << px << "," << py << " radius "
                                              << radius << " component " << c;
                }
            }
}

} // namespace

namespace {

// The host's eight floats for a texel, by their definition: intensity
// times alpha, colour premultiplied by alpha only strictly between
// transparent and 16383, alpha, both slopes, 0; each over 16384.
std::array<std::uint32_t, 8> reference_host_bits(const texel& t)
{
    const float scale = 16384.0f;
    auto colour = [&](std::int32_t c) {
        const std::int64_t shown = t.a > 0 && t.a < 16383 ? (std::int64_t(c) * t.a) >> 14 : c;
        return float(shown) / scale;
    };
    const float host[8] = {(float(t.a) / scale) * (float(t.intensity) / scale),
                           colour(t.r),
                           colour(t.g),
                           colour(t.b),
                           float(t.a) / scale,
                           float(t.dx) / scale,
                           float(t.dy) / scale,
                           0.0f};
    std::array<std::uint32_t, 8> bits;
    for (int i = 0; i < 8; ++i) bits[i] = std::bit_cast<std::uint32_t>(host[i]);
    return bits;
}

// The radius 1 block blend at many cell positions, against the formula
// written out: flat blocks (every slope 0), blocks of one colour each row
// or column, blocks of four unrelated pixels and clear ones, with the
// weights at both ends of their range and between; both as a texel and as
// the host's floats written straight from the blend.
TEST(sample_equivalence, block_blend_matches_the_plain_bilinear_formula)
{
    struct block_pattern {
        const char* name;
        dorlin::rgba8 (*pixel)(int x, int y);
    };
    const block_pattern patterns[] = {
        // One odd pixel far off keeps the tile from being stored as one colour.
        {"flat",
         [](int x, int y) { return x == 250 && y == 250 ? dorlin::rgba8(0, 0, 0, 0) : dorlin::rgba8(200, 100, 50, 255); }},
        {"columns",
         [](int x, int) { return dorlin::rgba8(agg::int8u(x * 37), agg::int8u(x * 11), agg::int8u(255 - x), 255); }},
        {"rows", [](int, int y) { return dorlin::rgba8(agg::int8u(y * 53), 0, agg::int8u(y * 7), agg::int8u(y * 3)); }},
        {"unrelated",
         [](int x, int y) {
             const unsigned h = (unsigned(x) * 2246822519u) ^ (unsigned(y) * 3266489917u + 0x27d4u);
             return dorlin::rgba8(agg::int8u(h >> 3), agg::int8u(h >> 11), agg::int8u(h >> 19), agg::int8u(h >> 25));
         }},
        // Colour kept under alpha 0, opaque pixels beside it, and every
        // alpha between in the columns.
        {"clear",
         [](int x, int y) {
             return dorlin::rgba8(agg::int8u(x * 29 + y), agg::int8u(y * 13), agg::int8u(x * 7),
                                  agg::int8u(x % 3 == 0 ? 0 : (x % 3 == 1 ? 255 : x)));
         }},
    };
    // Cell offsets giving weights 0, 1 / 16384, a half, just below a whole
    // and a whole (rounded up from the last fraction).
    const float offsets[] = {0.0f, 0.00006f, 0.5f, 0.99994f, 0.99999f};
    std::mt19937 random(29);
    std::uniform_real_distribution<float> anywhere(0.0f, 255.0f);
    for (const block_pattern& p : patterns) {
        dorlin::testing::pattern_renderer source([&](int, int x, int y) { return p.pixel(x, y); });
        dorlin::tile_cache cache;
        std::vector<std::pair<float, float>> positions;
        for (float ox : offsets)
            for (float oy : offsets) {
                positions.push_back({100.0f + ox, 17.0f + oy});
                positions.push_back({99.0f + ox, 17.0f + oy}); // a clear column of "clear"
            }
        for (int i = 0; i < 400; ++i) positions.push_back({anywhere(random), anywhere(random)});
        for (const auto& [px, py] : positions) {
            const unsigned ix = unsigned(int(px)), iy = unsigned(int(py));
            const dorlin::tile& t = cache.lookup(9, ix, iy, source);
            if (t.uniform()) continue;
            const texel got = dorlin::interpolate(t.view, 1, ix, iy, px, py);
            const texel want = reference_filter(t.view, 1, ix, iy, px, py);
            const std::int32_t g[] = {got.intensity, got.r, got.g, got.b, got.a, got.dx, got.dy};
            const std::int32_t w[] = {want.intensity, want.r, want.g, want.b, want.a, want.dx, want.dy};
            for (int c = 0; c < 7; ++c)
                ASSERT_EQ(g[c], w[c]) << p.name << " at " << px << "," << py << " component " << c;
            float host[8];
            ASSERT_EQ(dorlin::write_host_result(dorlin::blend_lanes_at(t.view, ix, iy, px, py), host), 3);
            const std::array<std::uint32_t, 8> want_host = reference_host_bits(want);
            for (int i = 0; i < 8; ++i)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(host[i]), want_host[i])
                    << p.name << " at " << px << "," << py << " float " << i;
        }
    }
}

} // namespace

namespace {

// (p - i) x texel_scale + 0.5 truncated, the weight as the blend defines it,
// with p moved on by one left of the first pixel centre.
std::int32_t reference_weight(double p, unsigned i)
{
    if (p < 0.0 && i == 0) p += 1.0;
    return std::int32_t((p - double(i)) * double(dorlin::texel_scale) + 0.5);
}

// The weight taken from the scaled position against that definition: left
// of the first centre, on whole and half positions, a last fraction that
// rounds up to a whole weight, positions just below a power of two (where
// the scaled sum rounds to a coarser step) at the deepest level's sizes,
// and random positions in every level's range.
TEST(sample_equivalence, cell_weight_matches_the_weight_by_its_definition)
{
    const double cases[] = {-0.5,
                            -0.25,
                            -std::ldexp(1.0, -40),
                            0.0,
                            std::ldexp(1.0, -60),
                            0.5,
                            0.5 - std::ldexp(1.0, -54),
                            1.0 - std::ldexp(1.0, -16),
                            1.0 - std::ldexp(1.0, -52),
                            1.0,
                            3.0 + std::ldexp(1.0, -15),
                            255.99997,
                            std::ldexp(1.0, 20) - std::ldexp(1.0, -32),
                            std::ldexp(1.0, 24) - 0.5,
                            std::ldexp(1.0, 24) - std::ldexp(1.0, -28),
                            std::ldexp(1.0, 24) - 1.0 + 0.99997};
    for (double p : cases) {
        const unsigned i = unsigned(int(p));
        EXPECT_EQ(dorlin::cell_weight(p, i), reference_weight(p, i)) << "at " << p;
    }
    std::mt19937_64 random(31);
    for (int level = 0; level <= dorlin::level_cap; ++level) {
        const double half = std::ldexp(1.0, level) * 0.5;
        std::uniform_real_distribution<double> across(-1.0, 1.0);
        for (int n = 0; n < 20000; ++n) {
            const double p = half * (across(random) + 1.0) - 0.5;
            const unsigned i = unsigned(int(p));
            ASSERT_EQ(dorlin::cell_weight(p, i), reference_weight(p, i)) << "level " << level << " at " << p;
        }
    }
}

} // namespace

namespace {

// A level's position put together from the exponent of half its side,
// against the position by its definition, at every level of the pyramid.
TEST(sample_equivalence, level_position_matches_its_definition)
{
    const float coordinates[] = {-1.0f, -0.999999f, -0.5f, -1e-30f, 0.0f, 1e-7f, 0.3333333f, 0.75f, 1.0f};
    for (int level = 0; level <= dorlin::level_cap; ++level)
        for (float x : coordinates)
            for (float y : coordinates) {
                const double half = std::ldexp(1.0, level) / 2.0;
                const double px = half * (double(x) + 1.0) - 0.5, py = half * (1.0 - double(y)) - 0.5;
                const dorlin::level_position p = dorlin::position_on(level, x, y);
                ASSERT_EQ(p.px, px) << "level " << level << " at " << x;
                ASSERT_EQ(p.py, py) << "level " << level << " at " << y;
                ASSERT_EQ(p.ix, unsigned(int(px)));
                ASSERT_EQ(p.iy, unsigned(int(py)));
            }
}

} // namespace
