#include "texture/sampler.hpp"

#include "texture/tile_filter.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace dorlin {
namespace {

// Below this ratio of the footprint's area to its vectors' dot product the
// footprint counts as thin, nearly a line.
constexpr double thin_footprint = 0.1;

// A float's bits: sign, exponent, mantissa. For non-negative floats the
// bit patterns order like the values.
constexpr int float_mantissa_bits = 23;
constexpr std::uint32_t float_magnitude_mask = 0x7fffffffu;
constexpr int float_binades = 256; // one per exponent value

// The level asked for falls as |det| grows. Within one binade of floats (a
// factor 2 in area, so a factor sqrt 2 in pixels across) it crosses at most
// one power of two, so it changes at most once: each binade keeps its level
// at the small end, the level at the large end and the first bit pattern of
// the large-end level. Built once from footprint_pixels itself, so every
// float gets what the square root and division would give it.
class footprint_level_table {
public:
    footprint_level_table()
    {
        for (std::uint32_t e = 0; e < float_binades; ++e) binades_[e] = measure(e);
    }

    int level(float det) const
    {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(det) & float_magnitude_mask;
        const binade& b = binades_[bits >> float_mantissa_bits];
        return bits < b.first_coarse ? b.fine : b.coarse;
    }

private:
    struct binade {
        std::uint32_t first_coarse; // bit pattern where the coarser level starts
        std::uint8_t fine, coarse;
    };

    static int level_of_bits(std::uint32_t bits)
    {
        return std::max(1, int(std::bit_width(footprint_pixels(std::bit_cast<float>(bits)))));
    }

    static binade measure(std::uint32_t exponent)
    {
        const std::uint32_t first = exponent << float_mantissa_bits;
        const std::uint32_t last = first | ((std::uint32_t(1) << float_mantissa_bits) - 1);
        const int fine = level_of_bits(first);
        // The top binade holds the infinity and then only NaNs, which the
        // level choice turns away before it asks.
        const bool top = exponent == float_binades - 1;
        const int coarse = top ? fine : level_of_bits(last);
        if (coarse == fine) return {first, std::uint8_t(fine), std::uint8_t(coarse)};
        // The first pattern in (first, last] at the coarser level.
        std::uint32_t below = first, at = last;
        while (at - below > 1) {
            const std::uint32_t mid = below + (at - below) / 2;
            (level_of_bits(mid) == coarse ? at : below) = mid;
        }
        return {at, std::uint8_t(fine), std::uint8_t(coarse)};
    }

    binade binades_[float_binades];
};

const footprint_level_table level_table;

// A default level out of the pyramid's range (a caller's value that nothing
// bounded) still names a level the pyramid has.
level_pick at_level(int level) { return {std::clamp(level, 0, level_cap), false, 0.0f}; }

[[gnu::always_inline]] inline level_pick pick_level(const float* dxt, const float* dyt, int default_level,
                                                    int cached_max_level)
{
    if (!dxt || !dyt) return at_level(default_level);

    const float det = dxt[0] * dyt[1] - dxt[1] * dyt[0];
    const float dot = dxt[0] * dyt[0] + dxt[1] * dyt[1];
    // A footprint of no extent at all (or not a number) says nothing about
    // scale: the default level serves.
    if ((det == 0.0f && dot == 0.0f) || std::isnan(det)) return at_level(default_level);

    return pick_area_level(det, det, dot, cached_max_level);
}

std::uint32_t footprint_of(const level_pick& pick)
{
    return pick.measured ? footprint_pixels(pick.det) : std::uint32_t(1) << pick.level;
}

// Fidelity below 0: the picked level and a coarser one, blended by where the
// footprint lies between their sides.
texel sample_two_levels(tile_cache& cache, region_renderer& source, const level_pick& pick, double x, double y,
                        int radius, float fidelity)
{
    const level_choice choice{pick.level, footprint_of(pick)};
    const std::uint32_t share = fine_level_share(choice, fidelity);
    if (share >= std::uint32_t(texel_scale)) return sample_level(cache, source, choice.level, x, y, radius);
    const int lo = choice.level + int(std::floor(fidelity));
    const texel coarse = sample_level(cache, source, lo, x, y, radius);
    if (share == 0) return coarse;
    return mix(coarse, sample_level(cache, source, choice.level, x, y, radius), std::int32_t(share));
}

} // namespace

std::uint32_t footprint_pixels(float det)
{
    const double across = 2.0 / std::sqrt(std::fabs(double(det)));
    return across < 4294967295.0 ? std::uint32_t(across) : std::numeric_limits<std::uint32_t>::max();
}

int footprint_level(float det) { return level_table.level(det); }

bool is_thin_footprint(float det, float dot)
{
    return dot != 0.0f && std::fabs(double(det) / double(dot)) < thin_footprint;
}

level_pick pick_area_level(float det, float footprint_det, float footprint_dot, int cached_max_level)
{
    const int level = footprint_level(det);
    if (level > cached_max_level && is_thin_footprint(footprint_det, footprint_dot))
        return {cached_max_level, false, 0.0f};
    if (level > level_cap) return at_level(level);
    return {level, true, det};
}

bool place_outside(int type, double& v)
{
    if (type == extend_repeat) {
        const double u = (v + 1.0) * 0.5;
        v = (u - std::floor(u)) * 2.0 - 1.0;
        if (!(v >= -1.0 && v <= 1.0)) v = -1.0; // an infinite or NaN coordinate
    } else {
        v = v > 1.0 ? 1.0 : -1.0;
    }
    return type != extend_clip;
}

level_choice choose_level(const float* dxt, const float* dyt, int default_level, int cached_max_level)
{
    const level_pick pick = pick_level(dxt, dyt, default_level, cached_max_level);
    return {pick.level, footprint_of(pick)};
}

std::uint32_t fine_level_share(const level_choice& choice, float fidelity)
{
    const int m = int(std::floor(fidelity));
    const int lo = choice.level + m;
    // How far the fidelity lies past the whole step, turned into a weight:
    // f = -0.01 gives 16220, a whole number gives 0.
    const std::int32_t w = std::int32_t((float(m) - fidelity) * float(texel_scale)) / m;
    const std::uint64_t fine = std::uint64_t(1) << choice.level, coarse = std::uint64_t(1) << lo;
    // Where the footprint lies between the two sides. Unsigned, so that a
    // footprint below the coarser side wraps to a share past the whole as
    // it always has; in 64 bits, since past level 17 the product would
    // wrap in 32 and blend by a meaningless share.
    const std::uint32_t between =
        std::uint32_t(((std::uint64_t(choice.footprint) - coarse) * std::uint64_t(texel_scale)) / (fine - coarse));
    return (between * std::uint32_t(w)) >> texel_shift;
}

texel sample_any(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
                 const float* dxt, const float* dyt, int radius, float fidelity)
{
    double u = x, v = y;
    if (!place_coordinate(type, u) || !place_coordinate(type, v)) return texel{};
    radius = radius < 0 ? 0 : (radius > max_radius ? max_radius : radius);

    return sample_picked(cache, source, pick_level(dxt, dyt, default_level, cache.max_level()), u, v, radius,
                         fidelity);
}

texel sample_picked(tile_cache& cache, region_renderer& source, const level_pick& pick, double x, double y,
                    int radius, float fidelity)
{
    // Fidelity 0 takes the finest level alone; so does a blend whose coarser
    // level would lie below level 0.
    if (!blends_levels(pick, fidelity)) return sample_level(cache, source, pick.level, x, y, radius);
    return sample_two_levels(cache, source, pick, x, y, radius, fidelity);
}

} // namespace dorlin
