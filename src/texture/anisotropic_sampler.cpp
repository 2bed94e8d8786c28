#include "texture/anisotropic_sampler.hpp"

#include "texture/sampler.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {
namespace {

// The tent's half-width over the major semi-axis. Reaching only half way to
// the neighbouring samples (0.5), tents leave gaps along the surface that
// alias; reaching their centres (1), they blur what lies between; 0.8 keeps
// the overlap that hides the gaps with little of the blur.
constexpr double tent_reach = 0.8;

// Footprints at most this many times as long as wide are one isotropic
// sample's: the level their area picks lies within a level of the one their
// minor axis would, and the cell of that level's filter reaches most of the
// way to the neighbours along the long side. Probes pay off beyond, where
// one sample alone aliases along the footprint or blurs across it. A round
// footprint is far inside, however its vectors round.
constexpr double single_probe_ratio = 3.0;

} // namespace

footprint_ellipse ellipse_of(const float* dxt, const float* dyt)
{
    footprint_ellipse e;
    const double ux = dxt[0], uy = dxt[1], vx = dyt[0], vy = dyt[1];
    // The ellipse's quadratic form is M M^T for M = [dxt dyt]; its
    // eigenvalues are the squared semi-axes.
    const double a = ux * ux + vx * vx, b = ux * uy + vx * vy, c = uy * uy + vy * vy;
    const double half_difference = (a - c) / 2;
    const double major_squared = (a + c) / 2 + std::sqrt(half_difference * half_difference + b * b);
    if (!(major_squared > 0) || !std::isfinite(major_squared)) return e;
    e.major = std::sqrt(major_squared);
    // The product of the semi-axes is |det|: exact where the difference of
    // the two eigenvalues would cancel.
    e.minor = std::fabs(ux * vy - uy * vx) / e.major;
    // The eigenvector of the larger eigenvalue, from the row of
    // M M^T - major^2 I that keeps the most digits.
    double x = major_squared - c, y = b;
    if (a < c) {
        x = b;
        y = major_squared - a;
    }
    const double length = std::sqrt(x * x + y * y);
    if (length > 0 && std::isfinite(length)) {
        e.axis_x = x / length;
        e.axis_y = y / length;
    }
    return e;
}

probe_row probes_for(const footprint_ellipse& e, int anisotropy)
{
    probe_row row;
    row.minor = e.minor;
    const int most = std::clamp(anisotropy, 1, max_sampling_anisotropy);
    // The ratio of the axes; infinite for a footprint that is a line.
    const double ratio = e.major / e.minor;
    if (most < 2 || !(e.major > 0) || !(ratio > single_probe_ratio)) return row;
    if (ratio < double(most)) {
        row.count = int(std::ceil(ratio));
    } else {
        row.count = most;
        row.minor = e.major / double(most);
    }
    // Centres of `count` equal pieces of the tent's base, -reach..+reach.
    const double reach = tent_reach * e.major, step = 2 * reach / double(row.count);
    row.first_x = (step / 2 - reach) * e.axis_x;
    row.first_y = (step / 2 - reach) * e.axis_y;
    row.step_x = step * e.axis_x;
    row.step_y = step * e.axis_y;
    return row;
}

texel sample_anisotropic(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
                         const float* dxt, const float* dyt, int radius, float fidelity, int anisotropy)
{
    if (anisotropy < 2 || !dxt || !dyt)
        return sample_any(cache, source, default_level, type, x, y, dxt, dyt, radius, fidelity);
    const probe_row row = probes_for(ellipse_of(dxt, dyt), anisotropy);
    if (row.count < 2) return sample_any(cache, source, default_level, type, x, y, dxt, dyt, radius, fidelity);
    radius = std::clamp(radius, 0, max_radius);

    // The minor axis stands where the isotropic choice reads the size of
    // the footprint, sqrt|det|; the thin-footprint cap still judges the
    // footprint itself.
    const float det = dxt[0] * dyt[1] - dxt[1] * dyt[0];
    const float dot = dxt[0] * dyt[0] + dxt[1] * dyt[1];
    const level_pick pick = pick_area_level(float(row.minor * row.minor), det, dot, cache.max_level());
    const bool blends = blends_levels(pick, fidelity);

    // Repeat wraps with the texture's period, so the row may start from the
    // wrapped coordinate: only probes that cross an edge wrap once more.
    // Extend and Clip place each probe from the coordinate as given.
    double cx = x, cy = y;
    if (type == extend_repeat) {
        place_coordinate(type, cx);
        place_coordinate(type, cy);
    }
    std::int64_t intensity = 0, r = 0, g = 0, b = 0, a = 0, dx = 0, dy = 0;
    for (int i = 0; i < row.count; ++i) {
        double u = cx + row.offset_x(i), v = cy + row.offset_y(i);
        // A probe outside the square under Clip finds nothing there: it
        // keeps its weight and adds no colour.
        if (!place_coordinate(type, u) || !place_coordinate(type, v)) continue;
        const texel t = blends ? sample_picked(cache, source, pick, u, v, radius, fidelity)
                               : sample_level(cache, source, pick.level, u, v, radius);
        const std::int64_t w = row.weight(i);
        intensity += w * t.intensity;
        r += w * t.r;
        g += w * t.g;
        b += w * t.b;
        a += w * t.a;
        dx += w * t.dx;
        dy += w * t.dy;
    }
    // Colour rounds down as every blend does; the signed slopes toward zero.
    const std::int64_t total = row.total();
    texel t;
    t.intensity = std::int32_t(intensity / total);
    t.r = std::int32_t(r / total);
    t.g = std::int32_t(g / total);
    t.b = std::int32_t(b / total);
    t.a = std::int32_t(a / total);
    t.dx = std::int32_t(dx / total);
    t.dy = std::int32_t(dy / total);
    return t;
}

} // namespace dorlin
