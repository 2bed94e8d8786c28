// Answering one texture query: the coordinate placed by the extend type, a
// level chosen from the footprint (or the default level), two neighbouring
// levels blended by the fidelity, and the tile filtered with the radius.
#pragma once

#include "render/texel.hpp"
#include "texture/region_renderer.hpp"
#include "texture/tile_cache.hpp"
#include "texture/tile_filter.hpp"

#include <algorithm>
#include <cstdint>

namespace dorlin {

// How a coordinate outside -1..+1 is brought in: the host's numbering.
enum extend_type : int {
    extend_edge = 0,   // "Extend": held at the nearest edge
    extend_repeat = 1, // "Repeat": wrapped around
    extend_clip = 2,   // "Clip": nothing there
};

// Brings a texture coordinate that is not within -1..+1 (a NaN included)
// into it for `type`. False under Clip: the sample falls outside. In double:
// a float wrapped by Repeat in single precision lands up to a pixel away
// at the deepest levels.
bool place_outside(int type, double& v);

// Brings one texture coordinate into -1..+1 for `type`. False when the
// sample falls outside under Clip.
inline bool place_coordinate(int type, double& v) { return (v >= -1.0 && v <= 1.0) || place_outside(type, v); }
inline bool place_coordinate(int type, float& v)
{
    double d = v;
    const bool inside = place_coordinate(type, d);
    v = float(d);
    return inside;
}

// The level to sample and the footprint's size in pixels across the square.
struct level_choice {
    int level;
    std::uint32_t footprint;
};

// From the footprint vectors dxt and dyt (two floats each, or null). A thin
// footprint never takes a level beyond the highest one already cached.
level_choice choose_level(const float* dxt, const float* dyt, int default_level, int cached_max_level);

// Pixels across the square for a footprint of area |det|: 2 / sqrt(|det|)
// truncated, in double precision, held in 32 bits.
std::uint32_t footprint_pixels(float det);

// The bit length of footprint_pixels(det), at least 1: the level that
// footprint asks for. The same answer for every det, without the square
// root and the division.
int footprint_level(float det);

// The share of level `choice.level` (0..texel_scale) when blending it with
// the coarser level `choice.level + floor(fidelity)`; fidelity < 0.
std::uint32_t fine_level_share(const level_choice& choice, float fidelity);

// One level, filtered with `radius`. Inlined into every query: the usual
// answer takes no further call before the filter. In double: at level 24 a
// single-precision position would keep no bits below the pixel.
[[gnu::always_inline]] inline texel sample_level(tile_cache& cache, region_renderer& source, int level, double x,
                                                 double y, int radius)
{
    // Integer positions fall on pixel centres.
    const double half = double(std::uint32_t(1) << level) * 0.5;
    const double px = half * (x + 1.0) - 0.5;
    const double py = half * (1.0 - y) - 0.5;
    const unsigned ix = unsigned(int(px)), iy = unsigned(int(py));

    const tile& t = cache.lookup(level, ix, iy, source);
    if (t.uniform()) return texel_from_pixel(t.inline_pixel);
    // The usual filter in place here; the others through the call.
    if (radius == 1) return blend_at(t.view, ix, iy, px, py);
    return interpolate(t.view, radius, ix, iy, px, py);
}

// Any query: a coordinate to place, a footprint to choose the level from,
// two levels to blend.
texel sample_any(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
                 const float* dxt, const float* dyt, int radius, float fidelity);

// The whole query. x and y are texture coordinates, y = +1 at the top row.
// The usual one, a coordinate inside the square without a footprint at
// fidelity 0 or above, is one level at the default level, answered in the
// caller without a call; it is what sample_any answers for it.
[[gnu::always_inline]] inline texel sample(tile_cache& cache, region_renderer& source, int default_level, int type,
                                           float x, float y, const float* dxt, const float* dyt, int radius,
                                           float fidelity)
{
    const bool inside = x >= -1.0f && x <= 1.0f && y >= -1.0f && y <= 1.0f;
    if (!inside || (dxt && dyt) || fidelity < 0.0f) [[unlikely]]
        return sample_any(cache, source, default_level, type, x, y, dxt, dyt, radius, fidelity);
    // A default level out of the panel's range still names a level the
    // pyramid has.
    return sample_level(cache, source, std::clamp(default_level, 0, level_cap), x, y,
                        std::clamp(radius, 0, max_radius));
}

} // namespace dorlin
