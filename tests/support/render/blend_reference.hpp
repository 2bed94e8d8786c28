// The blend modes worked in double precision straight from their formulas,
// for tests to hold the engine's single-precision blends against: B(Cb, Cs)
// per channel for the separable modes, and for the others through Lum,
// ClipColor, SetLum, Sat and SetSat as the definition writes them. Colours
// are straight, 0..1.
#pragma once

#include "base/effect_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

namespace dorlin::testing {

using straight_colour = std::array<double, 3>;

// The modes' CSS names, in the order of blend_mode.
inline constexpr std::string_view blend_mode_names[] = {
    "normal",     "multiply",   "screen",     "overlay",    "darken", "lighten", "color-dodge", "color-burn",
    "hard-light", "soft-light", "difference", "exclusion", "hue",    "saturation", "color",     "luminosity"};
// Catches a name added or dropped against the enum, relying on luminosity being its last value; a
// swapped order would still pass.
static_assert(std::size(blend_mode_names) == std::size_t(blend_mode::luminosity) + 1);

// Turns a name's position in the table into the enum value. An unknown name records a test failure
// but does not stop the test, which goes on with normal.
inline blend_mode blend_mode_named(std::string_view name)
{
    for (std::size_t k = 0; k < std::size(blend_mode_names); ++k)
        if (blend_mode_names[k] == name) return blend_mode(k);
    ADD_FAILURE() << "no such mode " << name;
    return blend_mode::normal;
}

namespace blend_reference_detail {

// The weights add up to 1, so adding d to every channel raises the result by exactly d, which
// set_lum relies on.
inline double lum(const straight_colour& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

inline straight_colour clip_color(straight_colour c)
{
    const double l = lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    const double x = std::max({c[0], c[1], c[2]});
    if (n < 0)
        for (double& v : c) v = l + (v - l) * l / (l - n);
    if (x > 1)
        for (double& v : c) v = l + (v - l) * (1 - l) / (x - l);
    return c;
}

inline straight_colour set_lum(straight_colour c, double l)
{
    const double d = l - lum(c);
    for (double& v : c) v += d;
    return clip_color(c);
}

inline double sat(const straight_colour& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

// Stretches the channels so that the lowest is 0 and the highest is s: (0.2, 0.6, 1.0) with s =
// 0.4 becomes (0, 0.2, 0.4).
inline straight_colour set_sat(straight_colour c, double s)
{
    // Cmax, Cmid and Cmin by index; ties keep the order written.
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int a, int b) { return c[a] < c[b]; });
    double &lo = c[order[0]], &mid = c[order[1]], &hi = c[order[2]];
    if (hi > lo) {
        // Has to come first, while lo and hi still hold the old channel values.
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        // A grey has no spread to scale, and dividing by it would be 0 / 0.
        mid = hi = 0;
    }
    lo = 0;
    return c;
}

inline double separable(blend_mode mode, double cb, double cs)
{
    auto multiply = [](double b, double s) { return b * s; };
    auto screen = [](double b, double s) { return b + s - b * s; };
    auto hard_light = [&](double b, double s) { return s <= 0.5 ? multiply(b, 2 * s) : screen(b, 2 * s - 1); };
    switch (mode) {
    case blend_mode::multiply: return multiply(cb, cs);
    case blend_mode::screen: return screen(cb, cs);
    // Hard light with the arguments swapped, so the backdrop picks the branch.
    case blend_mode::overlay: return hard_light(cs, cb);
    case blend_mode::darken: return std::min(cb, cs);
    case blend_mode::lighten: return std::max(cb, cs);
    // The backdrop is tested first, so 0 over a source of 1 gives 0 and never divides 0 by 0.
    case blend_mode::color_dodge: return cb == 0 ? 0 : cs == 1 ? 1 : std::min(1.0, cb / (1 - cs));
    case blend_mode::color_burn: return cb == 1 ? 1 : cs == 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs);
    case blend_mode::hard_light: return hard_light(cb, cs);
    case blend_mode::soft_light: {
        if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
        // Both pieces give 0.5 at cb = 0.25, so the curve has no jump.
        const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
        return cb + (2 * cs - 1) * (d - cb);
    }
    case blend_mode::difference: return std::fabs(cb - cs);
    case blend_mode::exclusion: return cb + cs - 2 * cb * cs;
    default: return cs;
    }
}

} // namespace blend_reference_detail

// B(Cb, Cs).
inline straight_colour reference_blend(blend_mode mode, const straight_colour& cb, const straight_colour& cs)
{
    using namespace blend_reference_detail;
    switch (mode) {
    // Saturation is set before luminosity, because set_sat shifts the luminosity.
    case blend_mode::hue: return set_lum(set_sat(cs, sat(cb)), lum(cb));
    case blend_mode::saturation: return set_lum(set_sat(cb, sat(cs)), lum(cb));
    case blend_mode::color: return set_lum(cs, lum(cb));
    case blend_mode::luminosity: return set_lum(cb, lum(cs));
    default: break;
    }
    return {separable(mode, cb[0], cs[0]), separable(mode, cb[1], cs[1]), separable(mode, cb[2], cs[2])};
}

} // namespace dorlin::testing
