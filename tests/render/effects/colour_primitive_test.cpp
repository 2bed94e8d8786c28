// Steps that change colours pixel by pixel: blends, colour matrices,
// transfer functions and composites, on a source of rgb(200, 100, 50) over a
// backdrop of rgb(100, 150, 200), worked by hand from the definitions of
// the modes and operators (channels as fractions of 255, results rounded).
#include "effect_document.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

TEST(blend_primitive, every_mode_mixes_two_opaque_colours_as_its_formula_says)
{
    effect_document d("colour_primitives.svg", 90, 16);
    d.draw();
    // Both opaque: the result is B(cb, cs) itself. cs = (200, 100, 50),
    // cb = (100, 150, 200).
    expect_pixels(d, {
        {"normal: the source", 5 * 0 + 1, 1, px{200, 100, 50, 255}},
        // cb cs: 100 x 200 / 255 = 78.4, 150 x 100 / 255 = 58.8, 39.2.
        {"multiply", 5 * 1 + 1, 1, px{78, 59, 39, 255}},
        // cb + cs - cb cs: 300 - 78.4, 250 - 58.8, 250 - 39.2.
        {"screen", 5 * 2 + 1, 1, px{222, 191, 211, 255}},
        // hard-light with the roles swapped: R, cb = 0.392 <= 0.5, gives
        // cs 2 cb = 0.784 x 0.784 = 0.615 (156.9); G, 2 cb - 1 = 0.176,
        // screen with cs = 0.392: 0.499 (127.3); B: 0.196 + 0.569 - 0.111
        // = 0.653 (166.6).
        {"overlay", 5 * 3 + 1, 1, px{157, 127, 167, 255}},
        {"darken", 5 * 4 + 1, 1, px{100, 100, 50, 255}},
        {"lighten", 5 * 5 + 1, 1, px{200, 150, 200, 255}},
        // cb / (1 - cs): 0.392 / 0.216 > 1; 0.588 / 0.608 = 0.968 (246.8);
        // 0.784 / 0.804 = 0.976 (248.8).
        {"color-dodge", 5 * 6 + 1, 1, px{255, 247, 249, 255}},
        // 1 - (1 - cb) / cs: 1 - 155 / 200 = 0.225 (57.4); 105 / 100 and
        // 55 / 50 are past 1.
        {"color-burn", 5 * 7 + 1, 1, px{57, 0, 0, 255}},
        // R: cs > 0.5, screen(cb, 2 cs - 1) = 0.392 + 0.569 - 0.223 = 0.738
        // (188.1); G: cb 2 cs = 0.588 x 0.784 = 0.461 (117.6); B: 0.784 x
        // 0.392 = 0.308 (78.4).
        {"hard-light", 5 * 8 + 1, 1, px{188, 118, 78, 255}},
        // R: cb + (2 cs - 1)(sqrt cb - cb) = 0.392 + 0.569 x 0.234 = 0.525
        // (133.9); G: cb - (1 - 2 cs) cb (1 - cb) = 0.588 - 0.216 x 0.588 x
        // 0.412 = 0.536 (136.7); B: 0.784 - 0.608 x 0.784 x 0.216 = 0.681
        // (173.8).
        {"soft-light", 5 * 9 + 1, 1, px{134, 137, 174, 255}},
        {"difference", 5 * 10 + 1, 1, px{100, 50, 150, 255}},
        // cb + cs - 2 cb cs: 300 - 156.9, 250 - 117.6, 250 - 78.4.
        {"exclusion", 5 * 11 + 1, 1, px{143, 132, 172, 255}},
        // Non-separable, with Lum = 0.3 R + 0.59 G + 0.11 B: Lum(cs) =
        // 124.5, Lum(cb) = 140.5. hue: cs's hues at cb's saturation 100:
        // (100, 33.3, 0), moved to Lum 140.5 by adding 90.8.
        {"hue", 5 * 12 + 1, 1, px{191, 124, 91, 255}},
        // cb's hues at cs's saturation 150: (0, 75, 150), plus 79.75.
        {"saturation", 5 * 13 + 1, 1, px{80, 155, 230, 255}},
        // cs moved to Lum(cb): + 16; luminosity: cb moved to Lum(cs): - 16.
        {"color", 5 * 14 + 1, 1, px{216, 116, 66, 255}},
        {"luminosity", 5 * 15 + 1, 1, px{84, 134, 184, 255}},
    });
}

TEST(color_matrix_and_transfer_primitives, map_straight_channels_as_worked_by_hand)
{
    effect_document d("colour_primitives.svg", 90, 16);
    d.draw();
    expect_pixels(d, {
        {"matrix swapping red and blue", 1, 6, px{50, 100, 200, 255}},
        // 0.213 x 200 + 0.715 x 100 + 0.072 x 50 = 117.7 in every channel.
        {"saturate 0", 6, 6, px{118, 118, 118, 255}},
        // cos = -1, sin = 0: R = -0.574 x 200 + 1.43 x 100 + 0.144 x 50 =
        // 35.4, G = 0.426 x 200 + 0.43 x 100 + 0.144 x 50 = 135.4, B = 0.426
        // x 200 + 1.43 x 100 - 0.856 x 50 = 185.4.
        {"hueRotate 180", 11, 6, px{35, 135, 185, 255}},
        // Alpha 0.2125 x 200 + 0.7154 x 100 + 0.0721 x 50 = 117.6, black;
        // laid onto clear pixels, 255 - ((255 x 137) >> 8) = 119.
        {"luminanceToAlpha", 16, 6, px{0, 0, 0, 119}},
        {"a matrix of 3 values is the identity", 21, 6, px{200, 100, 50, 255}},
        // R: 0.5 x 200 + 0.2 x 255 = 151; G: table (0, 1, 0) at 0.392 is
        // 0.784 on the rising piece: 200; B: discrete (0.2, 0.6, 1), 0.196 x
        // 3 falls in the first step: 0.2 x 255 = 51.
        {"linear, table, discrete", 26, 6, px{151, 200, 51, 255}},
        // (200 / 255)^2 + 0.1 = 0.715 (182.4); a table without values is
        // the identity.
        {"gamma", 31, 6, px{182, 100, 50, 255}},
    });
}

TEST(composite_primitive, operators_combine_half_red_with_blue)
{
    effect_document d("colour_primitives.svg", 90, 16);
    d.draw();
    // i1 = red at alpha 128 (0.502, premultiplied 128), i2 = opaque blue.
    // A result of alpha a < 255 laid onto clear pixels shows alpha
    // 255 - ((255 x (255 - a)) >> 8).
    expect_pixels(d, {
        // i1 + i2 (1 - 0.502): blue 127, alpha 255.
        {"over", 1, 11, px{128, 0, 127, 255}},
        {"in: i1 where i2 is", 6, 11, px{128, 0, 0, 129}},
        {"out: i1 where i2 is not", 11, 11, clear},
        {"atop: i1 over i2 within i2", 16, 11, px{128, 0, 127, 255}},
        // i2 (1 - 0.502) alone: blue 127 at alpha 127.
        {"xor", 21, 11, px{0, 0, 127, 128}},
        {"arithmetic i1 + i2, cut to 1", 26, 11, px{128, 0, 255, 255}},
        // i1 i2: red 0.502 x 0 and alpha 0.502 x 1 = 128.
        {"arithmetic i1 i2", 31, 11, px{0, 0, 0, 129}},
        {"lighter", 36, 11, px{128, 0, 255, 255}},
        // In linearRGB the same over gives (128, 0, 127), which the sRGB
        // curve takes to 1.055 x 0.502^(1 / 2.4) - 0.055 = 0.737 (187.8)
        // and 0.734 (187.2).
        {"over in linearRGB", 41, 11, px{188, 0, 187, 255}},
    });
}

TEST(color_interpolation_filters, is_inherited_from_the_filter_elements_ancestors)
{
    // The over of the test above: (128, 0, 127) in sRGB, (188, 0, 187) in
    // linearRGB, the space of a filter that no ancestor of its own sets,
    // whatever the filtered element's ancestors say.
    effect_document d("interpolation.svg", 45, 8);
    d.draw();
    constexpr px srgb{128, 0, 127, 255}, linear{188, 0, 187, 255};
    expect_pixels(d, {
        {"from the defs around the filter", 1, 1, srgb},
        {"inherit on the filter and the step", 6, 1, srgb},
        {"from a group two levels up", 11, 1, srgb},
        {"the nearest ancestor wins", 16, 1, linear},
        {"the filter's own wins", 21, 1, linear},
        {"from a style attribute", 26, 1, srgb},
        {"not from the filtered element's group", 31, 1, linear},
        {"borrowed steps: from the filter holding them", 36, 1, srgb},
    });
}

} // namespace
} // namespace effects_test
