// mix-blend-mode: an element's group laid onto what lies below it inside
// the nearest isolated group, its colour mixed with the backdrop's by the
// mode. The expected colours are worked here from the compositing
// formulas, in double precision: B(Cb, Cs) per channel for the separable
// modes, and for the others through Lum, ClipColor, SetLum, Sat and
// SetSat as the definition writes them; where both are opaque the result is
// B(Cb, Cs), and a source of alpha as over an opaque backdrop gives
// (1 - as) Cb + as B(Cb, Cs). The engine rounds once, so a channel may lie
// one level either way of the exact value.
#include "effect_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace effects_test {
namespace {

using colour = std::array<double, 3>; // straight, 0..1

double lum(const colour& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

colour clip_color(colour c)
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

colour set_lum(colour c, double l)
{
    const double d = l - lum(c);
    for (double& v : c) v += d;
    return clip_color(c);
}

double sat(const colour& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

colour set_sat(colour c, double s)
{
    // Cmax, Cmid and Cmin by index; ties keep the order written.
    int order[3] = {0, 1, 2};
    std::stable_sort(order, order + 3, [&](int a, int b) { return c[a] < c[b]; });
    double &lo = c[order[0]], &mid = c[order[1]], &hi = c[order[2]];
    if (hi > lo) {
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        mid = hi = 0;
    }
    lo = 0;
    return c;
}

double separable(const std::string& mode, double cb, double cs)
{
    auto multiply = [](double b, double s) { return b * s; };
    auto screen = [](double b, double s) { return b + s - b * s; };
    auto hard_light = [&](double b, double s) { return s <= 0.5 ? multiply(b, 2 * s) : screen(b, 2 * s - 1); };
    if (mode == "normal") return cs;
    if (mode == "multiply") return multiply(cb, cs);
    if (mode == "screen") return screen(cb, cs);
    if (mode == "overlay") return hard_light(cs, cb);
    if (mode == "darken") return std::min(cb, cs);
    if (mode == "lighten") return std::max(cb, cs);
    if (mode == "color-dodge") return cb == 0 ? 0 : cs == 1 ? 1 : std::min(1.0, cb / (1 - cs));
    if (mode == "color-burn") return cb == 1 ? 1 : cs == 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs);
    if (mode == "hard-light") return hard_light(cb, cs);
    if (mode == "soft-light") {
        if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
        const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
        return cb + (2 * cs - 1) * (d - cb);
    }
    if (mode == "difference") return std::fabs(cb - cs);
    if (mode == "exclusion") return cb + cs - 2 * cb * cs;
    ADD_FAILURE() << "no such mode " << mode;
    return 0;
}

colour blend(const std::string& mode, const colour& cb, const colour& cs)
{
    if (mode == "hue") return set_lum(set_sat(cs, sat(cb)), lum(cb));
    if (mode == "saturation") return set_lum(set_sat(cb, sat(cs)), lum(cb));
    if (mode == "color") return set_lum(cs, lum(cb));
    if (mode == "luminosity") return set_lum(cb, lum(cs));
    return {separable(mode, cb[0], cs[0]), separable(mode, cb[1], cs[1]), separable(mode, cb[2], cs[2])};
}

const char* const modes[] = {"normal",      "multiply",   "screen",     "overlay",   "darken",     "lighten",
                             "color-dodge", "color-burn", "hard-light", "soft-light", "difference", "exclusion",
                             "hue",         "saturation", "color",      "luminosity"};

// The fixtures' colours: backdrop and source.
const colour backdrop{200 / 255.0, 120 / 255.0, 40 / 255.0};
const colour source{60 / 255.0, 180 / 255.0, 230 / 255.0};

// The source of alpha `as` blended onto the opaque backdrop, in bytes.
px expected(const std::string& mode, double as = 1.0)
{
    const colour mixed = blend(mode, backdrop, source);
    int c[3];
    for (int k = 0; k < 3; ++k) c[k] = int(std::lround(255 * ((1 - as) * backdrop[k] + as * mixed[k])));
    return {c[0], c[1], c[2], 255};
}

void expect_near(const px& got, const px& want, const std::string& what)
{
    EXPECT_NEAR(got.r, want.r, 1) << what;
    EXPECT_NEAR(got.g, want.g, 1) << what;
    EXPECT_NEAR(got.b, want.b, 1) << what;
    EXPECT_EQ(got.a, want.a) << what;
}

TEST(blend_mode, each_mode_mixes_the_colours_as_its_formula_says)
{
    // Two worked by hand as a check on the functions above: multiply is
    // (200 x 60, 120 x 180, 40 x 230) / 255 = (47.06, 84.71, 36.08); hue
    // keeps the backdrop's saturation (160) and luminosity (0.3 x 200 +
    // 0.59 x 120 + 0.11 x 40 = 135.2) with the source's hue: SetSat
    // gives (0, 160 x 120 / 170, 160) = (0, 112.94, 160), Lum 84.24, and
    // SetLum adds 50.96: (50.96, 163.90, 210.96).
    EXPECT_EQ(expected("multiply"), (px{47, 85, 36, 255}));
    EXPECT_EQ(expected("hue"), (px{51, 164, 211, 255}));
    effect_document d("blend_modes.svg", 64, 32);
    d.draw();
    for (int i = 0; i < 16; ++i) {
        expect_near(d.at(4 * i + 1, 1), expected(modes[i]), std::string(modes[i]) + ", opaque");
        // Opacity 0.4 is cover 102, exactly 0.4 of the source.
        expect_near(d.at(4 * i + 2, 6), expected(modes[i], 0.4), std::string(modes[i]) + ", at opacity 0.4");
    }
}

TEST(blend_mode, a_blend_mixes_only_with_what_lies_below_it_in_its_isolated_group)
{
    effect_document d("isolation.svg", 40, 8);
    d.draw();
    const px multiplied = expected("multiply"), unblended = expected("normal");
    // Inside a group that blends itself: multiplied onto nothing in the
    // group, the source stays as it is, and the group screens onto the
    // backdrop.
    const px screened = expected("screen");
    const struct {
        const char* what;
        int x;
        px want;
    } columns[] = {
        {"a plain group doesn't isolate", 1, multiplied},
        {"isolation: isolate", 5, unblended},
        {"a clip path isolates", 9, unblended},
        {"a filter isolates", 13, unblended},
        // At opacity 0.99 (cover 252) the source over the backdrop.
        {"an opacity below 1 isolates", 17,
         px{int(std::lround(200 + (60 - 200) * 252 / 255.0)), int(std::lround(120 + (180 - 120) * 252 / 255.0)),
            int(std::lround(40 + (230 - 40) * 252 / 255.0)), 255}},
        {"a blend mode isolates", 21, screened},
        {"an unknown mode is no declaration: normal", 25, unblended},
        {"an unreadable style value leaves the attribute's mode", 29, multiplied},
        {"a style sheet's mode, in capitals", 33, screened},
        {"an unreadable isolation leaves the attribute's", 37, unblended},
    };
    for (const auto& c : columns) expect_near(d.at(c.x, 4), c.want, c.what);
}

TEST(blend_mode, inherit_takes_the_parents_blend_mode_and_isolation)
{
    // Each column holds, over nothing, the backdrop colour and then the
    // source: the source mixes with the backdrop by its own mode inside
    // the group, and the group, laid on nothing, keeps what it holds.
    effect_document d("inherited_blend.svg", 32, 8);
    d.draw();
    const struct {
        const char* what;
        px want;
    } columns[] = {
        {"the parent's mode", expected("multiply")},
        {"the parent's mode, in style declarations", expected("screen")},
        {"the mode a sheet gives the parent", expected("multiply")},
        {"a mode inherited down two levels", expected("multiply")},
        {"a parent without a mode: normal", expected("normal")},
        // The inheriting group is isolated: its multiply mixes with nothing.
        {"the parent's isolation", expected("normal")},
        {"a parent without isolation: none", expected("multiply")},
        {"inherit after a mode replaces it", expected("normal")},
    };
    for (int k = 0; k < int(std::size(columns)); ++k) expect_near(d.at(4 * k + 1, 4), columns[k].want, columns[k].what);
}

TEST(blend_mode, a_wrapper_override_of_opacity_keeps_the_elements_blend_mode)
{
    // Opacity 0.4 is cover 102, exactly 0.4 of the source. The wrapper
    // names its document relative to the working directory.
    dorlin::testing::working_directory here{dorlin::testing::fixture("effects", "")};
    effect_document d("blend_override.xml", 8, 8);
    d.draw();
    expect_near(d.at(1, 4), expected("multiply", 0.4), "multiply, its opacity overridden");
    expect_near(d.at(5, 4), expected("screen", 0.4), "screen, its own opacity overridden");
}

} // namespace
} // namespace effects_test
