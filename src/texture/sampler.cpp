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

level_choice capped(int level, std::uint32_t footprint)
{
    if (level > level_cap) return {level_cap, std::uint32_t(1) << level_cap};
    return {level, footprint};
}

} // namespace

bool place_coordinate(int type, float& v)
{
    if (v >= -1.0f && v <= 1.0f) return true;
    if (type == extend_repeat) {
        const float u = (v + 1.0f) * 0.5f;
        v = (u - std::floor(u)) * 2.0f - 1.0f;
        if (!(v >= -1.0f && v <= 1.0f)) v = -1.0f; // an infinite or NaN coordinate
    } else {
        v = v > 1.0f ? 1.0f : -1.0f;
    }
    return type != extend_clip;
}

level_choice choose_level(const float* dxt, const float* dyt, int default_level, int cached_max_level)
{
    if (!dxt || !dyt) return capped(default_level, std::uint32_t(1) << std::min(default_level, level_cap));

    const float det = dxt[0] * dyt[1] - dxt[1] * dyt[0];
    const float dot = dxt[0] * dyt[0] + dxt[1] * dyt[1];
    // A footprint of no extent at all (or not a number) says nothing about
    // scale: the default level serves.
    if ((det == 0.0f && dot == 0.0f) || std::isnan(det))
        return capped(default_level, std::uint32_t(1) << std::min(default_level, level_cap));

    // Pixels across the square, held in 32 bits.
    const double across = 2.0 / std::sqrt(std::fabs(double(det)));
    const std::uint32_t n = across < 4294967295.0 ? std::uint32_t(across) : std::numeric_limits<std::uint32_t>::max();
    int level = std::max(1, int(std::bit_width(n)));
    if (level > cached_max_level && dot != 0.0f && std::fabs(double(det) / double(dot)) < thin_footprint)
        return {cached_max_level, std::uint32_t(1) << cached_max_level};
    return capped(level, n);
}

std::uint32_t fine_level_share(const level_choice& choice, float fidelity)
{
    const int m = int(std::floor(fidelity));
    const int lo = choice.level + m;
    // How far the fidelity lies past the whole step, turned into a weight:
    // f = -0.01 gives 16220, a whole number gives 0.
    const std::int32_t w = std::int32_t((float(m) - fidelity) * float(texel_scale)) / m;
    const std::uint32_t fine = std::uint32_t(1) << choice.level, coarse = std::uint32_t(1) << lo;
    // Where the footprint lies between the two sides, in 32-bit unsigned
    // arithmetic throughout.
    const std::uint32_t between = ((choice.footprint - coarse) * std::uint32_t(texel_scale)) / (fine - coarse);
    return (between * std::uint32_t(w)) >> texel_shift;
}

texel sample_level(tile_cache& cache, region_renderer& source, int level, float x, float y, int radius)
{
    // Integer positions fall on pixel centres.
    const float half = float(std::uint32_t(1) << level) * 0.5f;
    const float px = half * (x + 1.0f) - 0.5f;
    const float py = half * (1.0f - y) - 0.5f;
    const unsigned ix = unsigned(int(px)), iy = unsigned(int(py));

    const tile& t = cache.lookup(level, ix, iy, source);
    if (t.uniform()) return texel_from_pixel(t.inline_pixel);
    return interpolate(t.view, radius, ix, iy, px, py);
}

texel sample(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
             const float* dxt, const float* dyt, int radius, float fidelity)
{
    if (!place_coordinate(type, x) || !place_coordinate(type, y)) return texel{};
    radius = radius < 0 ? 0 : (radius > max_radius ? max_radius : radius);

    const level_choice choice = choose_level(dxt, dyt, default_level, cache.max_level());
    // Fidelity 0 takes the finest level alone; so does a blend whose coarser
    // level would lie below level 0.
    if (!(fidelity < 0.0f) || double(choice.level) + std::floor(double(fidelity)) < 0.0)
        return sample_level(cache, source, choice.level, x, y, radius);

    const std::uint32_t share = fine_level_share(choice, fidelity);
    if (share >= std::uint32_t(texel_scale)) return sample_level(cache, source, choice.level, x, y, radius);
    const int lo = choice.level + int(std::floor(fidelity));
    texel t = sample_level(cache, source, lo, x, y, radius);
    if (share > 0) t = mix(t, sample_level(cache, source, choice.level, x, y, radius), std::int32_t(share));
    return t;
}

} // namespace dorlin
