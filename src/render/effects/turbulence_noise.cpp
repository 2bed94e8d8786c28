/*
 * Builds gradient noise from a seed and sums it over octaves. The constructor draws one random
 * sequence to fill a gradient table per channel and then shuffles a selector table that the
 * channels share; both stay unchanged afterwards. A call to sum scales the point by the base
 * frequencies, fitted to the tile when one is given, and asks noise for one value per octave. The
 * order of the random draws is part of the result: one draw more or less changes every later
 * value.
 */
#include "render/effects/turbulence_noise.hpp"

#include <cmath>

namespace dorlin {

namespace {

// The Park and Miller minimal standard generator, by Schrage's method.
constexpr long random_m = 2147483647; // 2^31 - 1
constexpr long random_a = 16807;
constexpr long random_q = 127773; // m / a
constexpr long random_r = 2836;   // m % a

// Brings any seed into 1..random_m - 1: 0 becomes 1 and -5 becomes 6. Zero must not get through,
// since next_random turns 0 into random_m and then returns random_m for ever.
long setup_seed(long seed)
{
    if (seed <= 0) seed = -(seed % (random_m - 1)) + 1;
    if (seed > random_m - 1) seed = random_m - 1;
    return seed;
}

long next_random(long seed)
{
    // Splitting the seed by random_q keeps both products below 2^31, so a 32-bit long is enough. A
    // seed of 127773 gives 0 - 2836, which the next line lifts to 2147480811.
    long result = random_a * (seed % random_q) - random_r * (seed / random_q);
    if (result <= 0) result += random_m;
    return result;
}

constexpr int lattice_mask = 0xff;
// Shifts coordinates into positive values before their lattice cell is taken.
constexpr double perlin_offset = 4096.0;

// Its slope is zero at 0 and 1, so neighbouring cells join without a crease; 0.25 gives 0.15625.
double s_curve(double t) { return t * t * (3.0 - 2.0 * t); }
double lerp(double t, double a, double b) { return a + t * (b - a); }

} // namespace

turbulence_noise::turbulence_noise(double seed_value)
{
    // The seed is rounded to a whole number, and kept where a long holds it.
    const double rounded = std::isfinite(seed_value) ? std::fmax(-2e9, std::fmin(2e9, std::round(seed_value))) : 0.0;
    long seed = setup_seed(long(rounded));
    const int n = lattice_size;
    int i = 0;
    for (int k = 0; k < 4; ++k) {
        for (i = 0; i < n; ++i) {
            selector_[std::size_t(i)] = i;
            auto& g = gradient_[std::size_t(k)][std::size_t(i)];
            for (int j = 0; j < 2; ++j) {
                seed = next_random(seed);
                // The remainder 0..511 becomes a component from -1 to 255/256, before the vector
                // is scaled to unit length.
                g[std::size_t(j)] = double((seed % (n + n)) - n) / n;
            }
            const double s = std::sqrt(g[0] * g[0] + g[1] * g[1]);
            // A zero vector stays zero rather than becoming undefined.
            if (s > 0.0) {
                g[0] /= s;
                g[1] /= s;
            }
        }
    }
    // Relies on i being left at n by the loop above: swaps run from entry 255 down to 1.
    while (--i) {
        const int k = selector_[std::size_t(i)];
        seed = next_random(seed);
        const int j = int(seed % n);
        selector_[std::size_t(i)] = selector_[std::size_t(j)];
        selector_[std::size_t(j)] = k;
    }
    // Repeating the tables lets noise add two indices of up to 255 without masking the sum. The
    // last two copies read entries this loop has already written, so it must run upwards.
    for (i = 0; i < n + 2; ++i) {
        selector_[std::size_t(n + i)] = selector_[std::size_t(i)];
        for (int k = 0; k < 4; ++k) gradient_[std::size_t(k)][std::size_t(n + i)] = gradient_[std::size_t(k)][std::size_t(i)];
    }
}

double turbulence_noise::noise(int channel, double x, double y, const wrap_info* wrap) const
{
    // Lattice cells are taken in 64 bits: octaves double the coordinates.
    // Past that the noise has no meaning left (and no pixel shows it).
    constexpr double far = 1e15;
    // Written as a negation so that NaN also returns here, before the integer casts.
    if (!(std::fabs(x) < far && std::fabs(y) < far)) return 0.0;
    double t = x + perlin_offset;
    // The cast truncates towards zero, hence the offset: x = -0.25 gives t = 4095.75, cell 4095
    // and rx0 = 0.75.
    std::int64_t bx0 = std::int64_t(t), bx1 = bx0 + 1;
    const double rx0 = t - double(std::int64_t(t)), rx1 = rx0 - 1.0;
    t = y + perlin_offset;
    std::int64_t by0 = std::int64_t(t), by1 = by0 + 1;
    const double ry0 = t - double(std::int64_t(t)), ry1 = ry0 - 1.0;
    bx0 &= lattice_mask;
    bx1 &= lattice_mask;
    by0 &= lattice_mask;
    by1 &= lattice_mask;
    if (wrap) {
        if (bx0 >= wrap->wrap_x) bx0 -= wrap->width;
        if (bx1 >= wrap->wrap_x) bx1 -= wrap->width;
        if (by0 >= wrap->wrap_y) by0 -= wrap->height;
        if (by1 >= wrap->wrap_y) by1 -= wrap->height;
    }
    bx0 &= lattice_mask;
    bx1 &= lattice_mask;
    by0 &= lattice_mask;
    by1 &= lattice_mask;
    const int i = selector_[std::size_t(bx0)], j = selector_[std::size_t(bx1)];
    const auto& g = gradient_[std::size_t(channel)];
    const auto& q00 = g[std::size_t(selector_[std::size_t(i + by0)])];
    const auto& q10 = g[std::size_t(selector_[std::size_t(j + by0)])];
    const auto& q01 = g[std::size_t(selector_[std::size_t(i + by1)])];
    const auto& q11 = g[std::size_t(selector_[std::size_t(j + by1)])];
    const double sx = s_curve(rx0), sy = s_curve(ry0);
    // Each corner contributes the dot product of its gradient and the offset from that corner, so
    // the noise is zero on lattice points.
    const double a = lerp(sx, rx0 * q00[0] + ry0 * q00[1], rx1 * q10[0] + ry0 * q10[1]);
    const double b = lerp(sx, rx0 * q01[0] + ry1 * q01[1], rx1 * q11[0] + ry1 * q11[1]);
    return lerp(sy, a, b);
}

double turbulence_noise::sum(int channel, double x, double y, double base_x, double base_y, int octaves, bool fractal,
                             const noise_tile* stitch) const
{
    wrap_info wrap{};
    const wrap_info* wrapping = nullptr;
    if (stitch) {
        // Frequencies move to the nearest ones that fit a whole number of
        // cells into the tile, so that its edges meet.
        auto fit = [](double base, double size) {
            if (base == 0.0 || !(size > 0.0)) return base;
            const double lo = std::floor(size * base) / size, hi = std::ceil(size * base) / size;
            // Picks the smaller ratio of change: for size 100, 0.013 lies between 0.01 and 0.02
            // and becomes 0.01. With lo at 0 the first ratio is infinite, so hi wins.
            return base / lo < hi / base ? lo : hi;
        };
        base_x = fit(base_x, stitch->width);
        base_y = fit(base_y, stitch->height);
        wrap.width = std::int64_t(stitch->width * base_x + 0.5);
        wrap.wrap_x = std::int64_t(stitch->x * base_x + perlin_offset + double(wrap.width));
        wrap.height = std::int64_t(stitch->height * base_y + 0.5);
        wrap.wrap_y = std::int64_t(stitch->y * base_y + perlin_offset + double(wrap.height));
        wrapping = &wrap;
    }
    double total = 0.0, ratio = 1.0;
    x *= base_x;
    y *= base_y;
    for (int k = 0; k < octaves; ++k) {
        const double n = noise(channel, x, y, wrapping);
        // Octave values 0.4, -0.2 and 0.1 sum to 0.325 for fractal noise and 0.525 for turbulence.
        total += (fractal ? n : std::fabs(n)) / ratio;
        x *= 2;
        y *= 2;
        ratio *= 2;
        if (wrapping) {
            wrap.width *= 2;
            // Doubling also doubles the offset held in the limit, so one is taken off: 4106
            // becomes 4116, not 8212.
            wrap.wrap_x = 2 * wrap.wrap_x - std::int64_t(perlin_offset);
            wrap.height *= 2;
            wrap.wrap_y = 2 * wrap.wrap_y - std::int64_t(perlin_offset);
        }
    }
    return total;
}

} // namespace dorlin
