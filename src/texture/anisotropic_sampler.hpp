// Anisotropic filtering, for a texture that opts into it: a surface seen at
// an angle has long, thin footprints, and one sample at a level chosen from
// the footprint's area either blurs across it or aliases along it. Here the
// footprint is an ellipse; its minor axis chooses the level and a row of
// ordinary samples (probes) along its major axis covers its length.
//
// The ellipse is the one whose conjugate radii are the footprint vectors
// dxt and dyt, {dxt a + dyt b : a^2 + b^2 <= 1}: its edge passes through the
// neighbouring samples, which the host's vectors point at. Its semi-axes
// are the singular values of the matrix [dxt dyt]; for a round footprint
// both are sqrt|det|, the size the isotropic level choice reads, so the
// minor semi-axis takes that size's place.
//
// The probes are weighted by a tent along the major axis, chosen over an
// elliptical Gaussian because it ends (no probe is spent where the weight
// is nearly nothing) and because its weights are small integers that sum
// exactly: w_i = n - |2i + 1 - n| over their sum, so a uniform texture gives
// its colour back. The tent's half-width is 0.8 of the major semi-axis, so
// neighbouring samples' tents overlap a little and add up to a nearly even
// weight along the surface; the probes sit at the centres of n equal pieces
// of its base, all inside the ellipse.
//
// n is the ratio of the axes rounded up, so the probes lie less than one
// minor axis apart, and at most `anisotropy`: a longer ellipse widens the
// minor axis to major / anisotropy, a coarser level, until the probes reach
// again. Footprints at most three times as long as wide (round ones among
// them) are answered exactly as the isotropic filter answers them.
#pragma once

#include "base/texel.hpp"
#include "document/wrapper_sampling.hpp"
#include "texture/region_renderer.hpp"
#include "texture/tile_cache.hpp"

#include <cstdint>
#include <cstdlib>

namespace dorlin {

// A footprint read as an ellipse. A footprint that is empty, or not finite,
// has major 0.
struct footprint_ellipse {
    double major = 0, minor = 0;   // semi-axes, in texture units
    double axis_x = 1, axis_y = 0; // unit vector along the major axis
};

footprint_ellipse ellipse_of(const float* dxt, const float* dyt);

// The probes of one query: `count` of them along the major axis, the i-th
// at offset(i) from the query's coordinate with weight(i) of total().
struct probe_row {
    int count = 1;       // 1: the isotropic answer stands
    double minor = 0;    // the size that chooses the level
    double first_x = 0, first_y = 0, step_x = 0, step_y = 0;

    double offset_x(int i) const { return first_x + double(i) * step_x; }
    double offset_y(int i) const { return first_y + double(i) * step_y; }
    std::int32_t weight(int i) const { return count - std::abs(2 * i + 1 - count); }
    // The sum of the weights: n^2 / 2 for even n, (n^2 + 1) / 2 for odd.
    std::int32_t total() const { return (count * count + 1) / 2; }
};

// The probes for an ellipse with at most `anisotropy` of them.
probe_row probes_for(const footprint_ellipse& e, int anisotropy);

// The query with the footprint read as an ellipse and at most `anisotropy`
// probes along it. With anisotropy 1 or less, without a footprint, or with
// one a single probe covers, exactly sample_any's answer.
texel sample_anisotropic(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
                         const float* dxt, const float* dyt, int radius, float fidelity, int anisotropy);

} // namespace dorlin
