#include "texture/anisotropic_sampler.hpp"

#include "texture/sampler.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {
namespace {

// The probes lie at most this many minor semi-axes apart: a whole minor
// axis. Each probe's filter spans two of its level's pixels each way, a
// half to one semi-axis each, so probes this far apart leave no stretch of
// the row unread, and the samples of a pixel, each row set off from the
// next, fill in what one row's spacing shows. Closer probes cost more and
// change the picture little; farther ones alias along the row.
constexpr double probe_spacing = 2.0;

// The axes of an ellipse the float vectors make round differ by a few parts
// in 2^24, the square of their ratio from 1 by twice that. Up to this square
// the footprint counts as round.
constexpr double round_squares = 1.0 + 1.0 / 1048576.0;

// What the probes add up: every component of a texel, summed in 32 bits
// (64 probes of 16320 at most, under 2^21).
struct texel_sum {
    std::int32_t intensity = 0, r = 0, g = 0, b = 0, a = 0, dx = 0, dy = 0;

    void add(const texel& t)
    {
        intensity += t.intensity;
        r += t.r;
        g += t.g;
        b += t.b;
        a += t.a;
        dx += t.dx;
        dy += t.dy;
    }

    // Colour rounds down as every blend does; the signed slopes toward
    // zero. Each sum is divided by multiplying with 2^32 / count rounded up:
    // for a sum s under 2^21 that adds less than 2^-11 to s / count, while
    // s / count lies at least 1 / count >= 2^-6 below the next whole number
    // unless it is one, so the quotient truncates to the same integer.
    texel mean(int count) const
    {
        const std::uint64_t inverse = ((std::uint64_t(1) << 32) + std::uint64_t(count) - 1) / std::uint64_t(count);
        auto down = [&](std::int32_t s) { return std::int32_t((std::uint64_t(s) * inverse) >> 32); };
        auto toward_zero = [&](std::int32_t s) { return s < 0 ? -down(-s) : down(s); };
        texel t;
        t.intensity = down(intensity);
        t.r = down(r);
        t.g = down(g);
        t.b = down(b);
        t.a = down(a);
        t.dx = toward_zero(dx);
        t.dy = toward_zero(dy);
        return t;
    }
};

// Probes along a row read one tile after another and mostly the same one
// again: the tile the last probe read serves the next as long as the
// position falls in it. Held only from one lookup to the next, which keeps
// the read section (a lookup that renders or waits pauses it, and returns a
// tile that stays).
class probe_tiles {
public:
    probe_tiles(tile_cache& cache, region_renderer& source, int level) : cache_(cache), source_(source), level_(level)
    {
    }

    const tile& holding(const level_position& p)
    {
        const unsigned tx = p.ix >> tile_shift, ty = p.iy >> tile_shift;
        if (!last_ || tx != tx_ || ty != ty_) {
            last_ = &cache_.lookup(level_, p.ix, p.iy, source_);
            tx_ = tx;
            ty_ = ty;
        }
        return *last_;
    }

private:
    tile_cache& cache_;
    region_renderer& source_;
    const int level_;
    const tile* last_ = nullptr;
    unsigned tx_ = 0, ty_ = 0;
};

// The ellipse's quadratic form M M^T for M = [dxt dyt], whose eigenvalues
// are the squared semi-axes, and what one square root gives of it: the
// larger eigenvalue and, with the area |det| (the product of the
// semi-axes), the ratio of the axes. Enough to tell a round footprint and
// one that takes a single probe, which need no more.
struct ellipse_form {
    double a, b, c;        // M M^T = [a b; b c]
    double major_squared;  // NaN or not positive for a footprint of no extent
    double area;           // |det|
    bool empty() const { return !(major_squared > 0) || !std::isfinite(major_squared); }
    // major / minor = major^2 / |det|: exact where the difference of the two
    // eigenvalues would cancel, and found beside the square root of the
    // major axis rather than after it. Infinite for a line.
    double elongation() const { return major_squared / area; }
    bool round() const { return major_squared * major_squared <= area * area * round_squares; }
    // minor^2 = det^2 / major^2.
    double minor_squared() const { return area * area / major_squared; }
};

[[gnu::always_inline]] inline ellipse_form form_of(const float* dxt, const float* dyt)
{
    const double ux = dxt[0], uy = dxt[1], vx = dyt[0], vy = dyt[1];
    ellipse_form f;
    f.a = ux * ux + vx * vx;
    f.b = ux * uy + vx * vy;
    f.c = uy * uy + vy * vy;
    const double half_difference = (f.a - f.c) / 2;
    f.major_squared = (f.a + f.c) / 2 + std::sqrt(half_difference * half_difference + f.b * f.b);
    f.area = std::fabs(ux * vy - uy * vx);
    return f;
}

// The two steps of every query with several probes, inlined into it; the
// functions of the same names call them.
[[gnu::always_inline]] inline footprint_ellipse ellipse_from(const ellipse_form& f)
{
    footprint_ellipse e;
    if (f.empty()) return e;
    e.major = std::sqrt(f.major_squared);
    e.minor = f.area / e.major;
    e.elongation = f.elongation();
    // The eigenvector of the larger eigenvalue, from the row of
    // M M^T - major^2 I that keeps the most digits.
    double x = f.major_squared - f.c, y = f.b;
    if (f.a < f.c) {
        x = f.b;
        y = f.major_squared - f.a;
    }
    const double length = std::sqrt(x * x + y * y);
    if (length > 0 && std::isfinite(length)) {
        e.axis_x = x / length;
        e.axis_y = y / length;
    }
    return e;
}

[[gnu::always_inline]] inline probe_row probes_along(const footprint_ellipse& e, int anisotropy)
{
    probe_row row;
    row.minor = e.minor;
    if (!(e.major > 0)) return row;
    const int most = std::clamp(anisotropy, 1, max_sampling_anisotropy);
    // Probes a whole minor axis apart over the major semi-axis; past `most`
    // of them the minor axis widens until they reach. Infinite for a
    // footprint that is a line.
    const double wanted = e.elongation / probe_spacing;
    if (wanted <= double(most)) {
        row.count = std::max(1, int(std::ceil(wanted)));
    } else {
        row.count = most;
        row.minor = e.major / (probe_spacing * double(most));
    }
    // Centres of `count` equal pieces of -major/2 .. +major/2.
    const double step = e.major / double(row.count);
    row.first_x = (step - e.major) / 2 * e.axis_x;
    row.first_y = (step - e.major) / 2 * e.axis_y;
    row.step_x = step * e.axis_x;
    row.step_y = step * e.axis_y;
    return row;
}

} // namespace

footprint_ellipse ellipse_of(const float* dxt, const float* dyt) { return ellipse_from(form_of(dxt, dyt)); }

probe_row probes_for(const footprint_ellipse& e, int anisotropy) { return probes_along(e, anisotropy); }

texel sample_anisotropic(tile_cache& cache, region_renderer& source, int default_level, int type, float x, float y,
                         const float* dxt, const float* dyt, int radius, float fidelity, int anisotropy)
{
    if (anisotropy < 2 || !dxt || !dyt)
        return sample_any(cache, source, default_level, type, x, y, dxt, dyt, radius, fidelity);
    const ellipse_form form = form_of(dxt, dyt);
    if (form.empty() || form.round())
        return sample_any(cache, source, default_level, type, x, y, dxt, dyt, radius, fidelity);
    radius = std::clamp(radius, 0, max_radius);
    // The minor axis stands where the isotropic choice reads the size of
    // the footprint, sqrt|det|; the thin-footprint cap still judges the
    // footprint itself.
    const float det = dxt[0] * dyt[1] - dxt[1] * dyt[0];
    const float dot = dxt[0] * dyt[0] + dxt[1] * dyt[1];

    // One probe: the query itself, at the minor axis's level.
    if (form.elongation() <= probe_spacing) {
        double u = x, v = y;
        if (!place_coordinate(type, u) || !place_coordinate(type, v)) return texel{};
        const level_pick pick = pick_area_level(float(form.minor_squared()), det, dot, cache.max_level());
        return sample_picked(cache, source, pick, u, v, radius, fidelity);
    }

    const probe_row row = probes_along(ellipse_from(form), anisotropy);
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
    texel_sum sum;
    probe_tiles tiles(cache, source, pick.level);
    for (int i = 0; i < row.count; ++i) {
        double u = cx + row.offset_x(i), v = cy + row.offset_y(i);
        // A probe outside the square under Clip finds nothing there: it
        // keeps its weight and adds no colour.
        if (!place_coordinate(type, u) || !place_coordinate(type, v)) continue;
        if (blends) {
            sum.add(sample_picked(cache, source, pick, u, v, radius, fidelity));
        } else {
            const level_position p = position_on(pick.level, u, v);
            sum.add(filtered(tiles.holding(p), p, radius));
        }
    }
    return sum.mean(row.count);
}

} // namespace dorlin
