// Answering one texture query: the coordinate placed by the extend type, a
// level chosen from the footprint (or the default level), two neighbouring
// levels blended by the fidelity, and the tile filtered with the radius.
#pragma once

#include "base/texel.hpp"
#include "texture/region_renderer.hpp"
#include "texture/tile_cache.hpp"
#include "texture/tile_filter.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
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

// Whether a footprint of area |det| whose vectors have the dot product `dot`
// is thin, nearly a line: then it never takes a level beyond the highest
// one already cached.
bool is_thin_footprint(float det, float dot);

// The level, and the footprint's area when its own pixel count stands as the
// footprint (otherwise the footprint is 2^level). Only a blend of two levels
// needs that count, and it costs a square root and a division.
struct level_pick {
    int level;
    bool measured;
    float det;
};

// The level for a footprint of area |det|; past the cached levels only when
// the footprint whose own area and dot product are footprint_det and
// footprint_dot is not thin.
level_pick pick_area_level(float det, float footprint_det, float footprint_dot, int cached_max_level);

// The share of level `choice.level` (0..texel_scale) when blending it with
// the coarser level `choice.level + floor(fidelity)`; fidelity < 0.
std::uint32_t fine_level_share(const level_choice& choice, float fidelity);

// Where texture coordinate (x, y) lies on a level: its position in pixels,
// integer positions on pixel centres, and that position truncated.
struct level_position {
    double px, py;
    unsigned ix, iy;
};

// For a level of the pyramid (0 to level_cap). In double: at level 24 a
// single-precision position would keep no bits below the pixel. Half the
// level's side, 2^(level - 1), is put together from its exponent, which
// takes fewer steps than converting the side.
[[gnu::always_inline]] inline level_position position_on(int level, double x, double y)
{
    constexpr int double_mantissa_bits = 52, double_exponent_bias = 1023;
    const double half = std::bit_cast<double>(std::uint64_t(double_exponent_bias - 1 + level) << double_mantissa_bits);
    const double px = half * (x + 1.0) - 0.5;
    const double py = half * (1.0 - y) - 0.5;
    return {px, py, unsigned(int(px)), unsigned(int(py))};
}

// The tile holding position p, filtered with `radius`: the usual filter in
// place here, the others through the call.
[[gnu::always_inline]] inline texel filtered(const tile& t, const level_position& p, int radius)
{
    if (t.uniform()) return texel_from_pixel(t.inline_pixel);
    if (radius == 1) return blend_at(t.view, p.ix, p.iy, p.px, p.py);
    return interpolate(t.view, radius, p.ix, p.iy, p.px, p.py);
}

// One level, filtered with `radius`. Inlined into every query: the usual
// answer takes no further call before the filter.
[[gnu::always_inline]] inline texel sample_level(tile_cache& cache, region_renderer& source, int level, double x,
                                                 double y, int radius)
{
    const level_position p = position_on(level, x, y);
    return filtered(cache.lookup(level, p.ix, p.iy, source), p, radius);
}

// The usual query (a coordinate inside the square without a footprint, at
// fidelity 0 or above) is one level at the default level, answered in the
// caller without a call; it is what sample_any answers for it. Placed once:
// its level, its filter and its position on that level.
struct usual_query {
    bool usual;        // the rest holds only when it is
    int level, radius; // within the pyramid and the filters
    level_position position;
};

inline bool is_usual_query(float x, float y, const float* dxt, const float* dyt, float fidelity)
{
    const bool inside = std::fabs(x) <= 1.0f && std::fabs(y) <= 1.0f; // a NaN is outside
    return inside && !(dxt && dyt) && !(fidelity < 0.0f);
}

// A default level out of the panel's range still names a level the
// pyramid has.
[[gnu::always_inline]] inline usual_query place_query(float x, float y, const float* dxt, const float* dyt,
                                                      int default_level, int radius, float fidelity)
{
    usual_query q{is_usual_query(x, y, dxt, dyt, fidelity), std::clamp(default_level, 0, level_cap),
                  std::clamp(radius, 0, max_radius), {}};
    if (q.usual) q.position = position_on(q.level, x, y);
    return q;
}

// A usual query's answer from the tile holding its position, written into
// the host's floats as write_host_result writes its texel; the usual filter
// straight from the blend's lanes.
[[gnu::always_inline]] inline int write_filtered(const tile& t, const usual_query& q, float* result)
{
#if defined(__SSE2__)
    const level_position& p = q.position;
    if (!t.uniform() && q.radius == 1) return write_host_result(blend_lanes_at(t.view, p.ix, p.iy, p.px, p.py), result);
#endif
    return write_host_result(filtered(t, q.position, q.radius), result);
}

// Any query: a coordinate to place, a footprint to choose the level from,
// two levels to blend.
texel sample_any(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
                 const float* dxt, const float* dyt, int radius, float fidelity);

// Whether a sample at the picked level blends it with a coarser one: at
// fidelity below 0, unless the coarser level would lie below level 0.
inline bool blends_levels(const level_pick& pick, float fidelity)
{
    return fidelity < 0.0f && double(pick.level) + std::floor(double(fidelity)) >= 0.0;
}

// A coordinate already placed, sampled at a picked level: that level alone,
// or blended with a coarser one by the fidelity.
texel sample_picked(tile_cache& cache, region_renderer& source, const level_pick& pick, double x, double y,
                    int radius, float fidelity);

// The whole query. x and y are texture coordinates, y = +1 at the top row.
[[gnu::always_inline]] inline texel sample(tile_cache& cache, region_renderer& source, int default_level, int type,
                                           float x, float y, const float* dxt, const float* dyt, int radius,
                                           float fidelity)
{
    const usual_query q = place_query(x, y, dxt, dyt, default_level, radius, fidelity);
    if (!q.usual) [[unlikely]]
        return sample_any(cache, source, default_level, type, x, y, dxt, dyt, radius, fidelity);
    return sample_level(cache, source, q.level, x, y, q.radius);
}

} // namespace dorlin
