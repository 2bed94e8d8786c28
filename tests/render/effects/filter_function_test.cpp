// Filter functions in "filter", worked by hand from the matrices and
// transfer functions they stand for, in sRGB, on a source of
// rgb(200, 100, 50): channels as fractions of 255, results rounded.
#include "effect_document.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

TEST(filter_functions, each_colour_function_maps_a_flat_colour_as_its_definition_says)
{
    effect_document d("filter_functions.svg", 80, 30);
    d.draw();
    expect_pixels(d, {
        // Slope 0.5: 100, 50, 25.
        {"brightness(0.5)", 1, 1, px{100, 50, 25, 255}},
        // Slope 1.5: 300 cut to 255, 150, 75.
        {"brightness(150%)", 6, 1, px{255, 150, 75, 255}},
        // Slope 0.5, intercept 0.25 (63.75): 163.75, 113.75, 88.75.
        {"contrast(0.5)", 11, 1, px{164, 114, 89, 255}},
        // Slope 3, intercept -1 (-255): 345 cut to 255, 45, -105 cut to 0.
        {"contrast(3)", 16, 1, px{255, 45, 0, 255}},
        // 0.2126 x 200 + 0.7152 x 100 + 0.0722 x 50 = 117.65 everywhere.
        {"grayscale()", 21, 1, px{118, 118, 118, 255}},
        // Halfway to it: R 0.6063 x 200 + 0.3576 x 100 + 0.0361 x 50 =
        // 158.825, G 0.1063 x 200 + 0.8576 x 100 + 1.805 = 108.825, B 21.26
        // + 35.76 + 0.5361 x 50 = 83.825.
        {"grayscale(50%)", 26, 1, px{159, 109, 84, 255}},
        // R 0.393 x 200 + 0.769 x 100 + 0.189 x 50 = 164.95, G 0.349 x 200
        // + 0.686 x 100 + 0.168 x 50 = 146.8, B 0.272 x 200 + 0.534 x 100 +
        // 0.131 x 50 = 114.35.
        {"sepia()", 31, 1, px{165, 147, 114, 255}},
        // 0.213 x 200 + 0.715 x 100 + 0.072 x 50 = 117.7.
        {"saturate(0)", 36, 1, px{118, 118, 118, 255}},
        // R 1.787 x 200 - 0.715 x 100 - 0.072 x 50 = 282.3, G -0.213 x 200
        // + 1.285 x 100 - 3.6 = 82.3, B -42.6 - 71.5 + 1.928 x 50 = -17.7.
        {"saturate(2)", 41, 1, px{255, 82, 0, 255}},
        // cos -1, sin 0: R -0.574 x 200 + 1.43 x 100 + 0.144 x 50 = 35.4,
        // G 0.426 x 200 + 0.43 x 100 + 7.2 = 135.4, B 85.2 + 143 - 0.856 x
        // 50 = 185.4.
        {"hue-rotate(180deg)", 46, 1, px{35, 135, 185, 255}},
        // cos 0, sin 1: R 0 + 0 + 1 x 50 = 50, G 0.356 x 200 + 0.855 x 100
        // - 0.211 x 50 = 146.15, B -0.574 x 200 + 1.43 x 100 + 0.144 x 50 =
        // 35.4.
        {"hue-rotate(0.25turn)", 51, 1, px{50, 146, 35, 255}},
        // Table (1, 0): 255 - c.
        {"invert()", 56, 1, px{55, 155, 205, 255}},
        // Table (0.25, 0.75): 63.75 + 0.5 c = 163.75, 113.75, 88.75.
        {"invert(0.25)", 61, 1, px{164, 114, 89, 255}},
        {"sepia(0) from style is the identity", 66, 1, px{200, 100, 50, 255}},
        {"grayscale(7) is grayscale(1)", 71, 1, px{118, 118, 118, 255}},
    });
}

TEST(filter_functions, a_list_applies_each_function_to_the_result_of_the_one_before)
{
    effect_document d("filter_functions.svg", 80, 30);
    d.draw();
    expect_pixels(d, {
        // 117.65 rounded to 118 once the first step is done, then 255 - 118.
        {"grayscale() invert()", 1, 11, px{137, 137, 137, 255}},
        // (55, 155, 205) halved: 27.5, 77.5, 102.5.
        {"invert() brightness(0.5)", 6, 11, px{28, 78, 103, 255}},
        // (100, 50, 25) inverted.
        {"brightness(0.5) invert()", 11, 11, px{155, 205, 230, 255}},
        // A list with an unreadable entry is no declaration.
        {"grayscale(-1) is dropped", 16, 11, px{200, 100, 50, 255}},
        {"an unknown function drops the list", 21, 11, px{200, 100, 50, 255}},
        {"a dropped style declaration leaves the attribute's", 26, 11, px{55, 155, 205, 255}},
        {"opacity(0) leaves nothing", 36, 11, clear},
    });
    // Alpha table (0, 0.5): 127.5, rounded to 128; the colour kept, laid
    // on premultiplied: 200 x 128 / 255 = 100.4, 50.2, 25.1, within one
    // level for the canvas's rounding.
    const px half = d.at(31, 11);
    EXPECT_NEAR(half.r, 100, 1) << half;
    EXPECT_NEAR(half.g, 50, 1) << half;
    EXPECT_NEAR(half.b, 25, 1) << half;
    EXPECT_NEAR(half.a, 128, 1) << half;
}

TEST(filter_functions, a_shadow_is_the_silhouette_moved_in_its_colour_under_the_element)
{
    // Each red square covers x .. x + 3, its shadow x + 3 .. x + 6 and two
    // rows down, past where the square alone would reach.
    effect_document d("filter_functions.svg", 80, 30);
    d.draw();
    const px blue{0, 0, 255, 255};
    expect_pixels(d, {
        {"the square", 1, 21, red},
        {"the square over its shadow", 3, 23, red},
        {"the shadow beside the square", 5, 23, blue},
        {"the shadow's far corner", 6, 25, blue},
        {"past the shadow", 7, 23, clear},
        {"below the square, left of the shadow", 1, 25, clear},
        {"the colour first", 16, 25, blue},
        {"the element's colour when none is written", 26, 25, px{0, 128, 0, 255}},
        {"offsets in em and pt", 36, 25, blue},
        {"past the offsets in em and pt", 37, 23, clear},
        {"a shadow up and to the left", 40, 20, blue},
        {"its square", 46, 25, red},
        {"left of that shadow", 39, 21, clear},
        // Then inverted: red to cyan, blue to yellow.
        {"the square, inverted", 51, 21, px{0, 255, 255, 255}},
        {"its shadow, inverted", 56, 25, px{255, 255, 0, 255}},
    });
}

TEST(filter_functions, blur_and_a_blurred_shadow_are_their_primitives_in_srgb_over_the_region_they_reach)
{
    // blur(2px) over what the square draws (10..20, a pixel more for its
    // edge) grown by 3 deviations; the shadow's region also holds the
    // square moved by (3, 2), grown by 3 of its deviations (4).
    effect_document d("filter_functions.svg", 130, 150);
    d.draw();
    struct area {
        const char* what;
        int x1, y1, x2, y2;
    };
    for (const area& a : {area{"blur(2px)", 3, 33, 27, 57}, area{"drop-shadow(3px 2px 4px blue)", 0, 109, 36, 145}}) {
        int differing = 0;
        for (int y = a.y1; y < a.y2; ++y)
            for (int x = a.x1; x < a.x2; ++x)
                if (d.at(x, y) != d.at(x + 50, y)) ++differing;
        EXPECT_EQ(differing, 0) << a.what;
    }
    expect_pixels(d, {
        {"the blurred square's middle", 15, 45, d.at(65, 45)},
        {"the blur is some way in", 7, 45, d.at(57, 45)},
        {"past the blur's region", 2, 45, clear},
        {"past the shadow's region", 37, 130, clear},
    });
    EXPECT_NE(d.at(7, 45), clear);
    EXPECT_NE(d.at(30, 130), clear) << "the blurred shadow two deviations past the moved square";
}

TEST(filter_functions, references_in_a_list_filter_what_the_entries_before_them_made)
{
    // red-only keeps the red channel (200, 0, 0); half-red halves it.
    effect_document d("filter_functions.svg", 100, 100);
    d.draw();
    expect_pixels(d, {
        {"red only, then inverted", 1, 91, px{55, 255, 255, 255}},
        {"inverted (55, 155, 205), then red only", 6, 91, px{55, 0, 0, 255}},
        {"the same filter twice in a list", 11, 91, px{55, 0, 0, 255}},
        {"two references", 16, 91, px{100, 0, 0, 255}},
        {"a reference that finds nothing applies no filter of the list", 21, 91, px{200, 100, 50, 255}},
        {"nor does one that names no filter", 26, 91, px{200, 100, 50, 255}},
        {"halved twice: 50", 31, 91, px{50, 100, 50, 255}},
        {"red only with a shadow beside it", 36, 91, px{200, 0, 0, 255}},
        {"the shadow", 41, 93, px{0, 0, 255, 255}},
        {"a list from a style sheet", 51, 91, px{55, 155, 205, 255}},
        {"a mixed list from a style sheet", 56, 91, px{200, 0, 0, 255}},
        {"its shadow", 61, 93, px{0, 0, 255, 255}},
        {"a filter read later, then inverted", 66, 91, px{55, 255, 255, 255}},
        {"inverted, then a filter read later", 71, 91, px{55, 0, 0, 255}},
    });
}

TEST(filter_functions, a_wrapper_overrides_a_filter_with_a_list_of_functions)
{
    dorlin::testing::working_directory here{dorlin::testing::fixture("effects", "")};
    dorlin::testing::drawn_document d("./filter_override.xml", 24, 8);
    expect_pixels(d, {
        {"invert() given by the override", 1, 1, px{55, 155, 205, 255}},
        {"an unreadable list leaves the element's filter", 6, 1, px{200, 0, 0, 255}},
        {"none takes a list away", 11, 1, px{200, 100, 50, 255}},
        {"a list with references is not read: the element's own stays", 16, 1, px{100, 50, 25, 255}},
    });
}

} // namespace
} // namespace effects_test
