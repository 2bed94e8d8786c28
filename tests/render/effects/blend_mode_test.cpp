// mix-blend-mode: an element's group laid onto what lies below it inside
// the nearest isolated group, its colour mixed with the backdrop's by the
// mode. The expected colours are worked from the compositing formulas, in
// double precision (support/render/blend_reference.hpp); where both are
// opaque the result is B(Cb, Cs), and a source of alpha as over an opaque
// backdrop gives (1 - as) Cb + as B(Cb, Cs). The engine rounds once, so a
// channel may lie one level either way of the exact value.
#include "effect_document.hpp"
#include "support/render/blend_reference.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace effects_test {
namespace {

using colour = dorlin::testing::straight_colour;

colour blend(const std::string& mode, const colour& cb, const colour& cs)
{
    return dorlin::testing::reference_blend(dorlin::testing::blend_mode_named(mode), cb, cs);
}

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
    // Two worked by hand as a check on the reference: multiply is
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
        const std::string mode(dorlin::testing::blend_mode_names[i]);
        expect_near(d.at(4 * i + 1, 1), expected(mode), mode + ", opaque");
        // Opacity 0.4 is cover 102, exactly 0.4 of the source.
        expect_near(d.at(4 * i + 2, 6), expected(mode, 0.4), mode + ", at opacity 0.4");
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
