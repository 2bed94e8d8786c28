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
// minor semi-axis takes that size's place in the level and in the blend of
// two levels, for every footprint that is not round.
//
// The probes stand for the footprint's own share of the surface: the stretch
// of the major axis nearer to this sample than to its neighbours, from half
// the major semi-axis behind the sample to half of it ahead. Each probe
// takes one of n equal pieces of that stretch, at the piece's centre, with
// the same weight. A host's samples of one pixel then share the pixel out
// between them without gaps or overlaps, and their mean is the pixel's
// average, as sampling it much more finely would give. A tent or an
// elliptical Gaussian weighs the stretch's middle more and reaches beyond
// it: the pixel's samples overlap and the picture comes out softer than the
// surface's average over the pixel, in every band of a grazing view. Equal
// weights also sum exactly, so a uniform texture gives its colour back.
//
// Each probe is a bilinear (or wider) sample at the minor axis's level,
// whose pixels are between a half and a whole minor semi-axis across; the
// probes lie at most a whole minor axis (two semi-axes) apart, so n is half
// the ratio of the axes, rounded up, and at most `anisotropy`. A longer
// ellipse widens the minor axis to the major semi-axis over twice
// `anisotropy`, a coarser level, until the probes reach again. A footprint
// up to twice as long as wide takes one probe, at the minor axis's level.
#pragma once

#include "base/texel.hpp"
#include "document/wrapper_sampling.hpp"
#include "texture/region_renderer.hpp"
#include "texture/tile_cache.hpp"


namespace dorlin {

// A footprint read as an ellipse. A footprint that is empty, or not finite,
// has major 0.
struct footprint_ellipse {
    double major = 0, minor = 0;   // semi-axes, in texture units
    double axis_x = 1, axis_y = 0; // unit vector along the major axis
    double elongation = 0;         // major / minor; infinite for a line
};

footprint_ellipse ellipse_of(const float* dxt, const float* dyt);

// The probes of one query: `count` of them along the major axis, the i-th
// at offset(i) from the query's coordinate, each weighing 1 / count.
struct probe_row {
    int count = 1;
    double minor = 0; // the size that chooses the level: the minor semi-axis, or wider
    double first_x = 0, first_y = 0, step_x = 0, step_y = 0;

    double offset_x(int i) const { return first_x + double(i) * step_x; }
    double offset_y(int i) const { return first_y + double(i) * step_y; }
};

// The probes for an ellipse with at most `anisotropy` of them.
probe_row probes_for(const footprint_ellipse& e, int anisotropy);

// The query with the footprint read as an ellipse and at most `anisotropy`
// probes along it. With anisotropy 1 or less, without a footprint, or with
// a round one (its axes equal as far as the float vectors tell), exactly
// sample_any's answer.
texel sample_anisotropic(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
                         const float* dxt, const float* dyt, int radius, float fidelity, int anisotropy);

} // namespace dorlin
