// Filter primitives on small inputs, with pixels worked out by hand.
#include "effect_document.hpp"

#include "render/effects/color_space.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

TEST(color_space, the_tables_follow_the_srgb_curve)
{
    // 128 / 255 = 0.50196: ((0.50196 + 0.055) / 1.055) ^ 2.4 = 0.21586,
    // x 255 = 55.04; and back, 1.055 x (55 / 255) ^ (1 / 2.4) - 0.055 =
    // 0.50178, x 255 = 127.95. Below 0.04045 the curve is linear: 10 / 255
    // / 12.92 x 255 = 0.77.
    EXPECT_EQ(dorlin::srgb_to_linear_byte(128), 55u);
    EXPECT_EQ(dorlin::linear_to_srgb_byte(55), 128u);
    EXPECT_EQ(dorlin::srgb_to_linear_byte(10), 1u);
    EXPECT_EQ(dorlin::srgb_to_linear_byte(0), 0u);
    EXPECT_EQ(dorlin::srgb_to_linear_byte(255), 255u);
}

TEST(filter_primitives, flood_offset_merge_and_subregions_give_the_pixels_worked_by_hand)
{
    effect_document d("primitives.svg", 64, 20);
    d.draw();
    expect_pixels(d, {
        // Red at opacity 0.5: alpha round(127.5) = 128; red is 255 in
        // either space, premultiplied (255 x 128 + 127) / 255 = 128. Laid
        // onto clear pixels by the compositing blend, the alpha becomes
        // 255 - ((255 x (255 - 128)) >> 8) = 129.
        {"flood at half opacity", 2, 2, px{128, 0, 0, 129}},
        // Grey 128 is 55 in linear terms and 128 again when laid down.
        {"flood of grey", 7, 2, px{128, 128, 128, 255}},
        {"the flood replaces the element", 0, 0, px{128, 0, 0, 129}},
        // Moved by (5, 3): columns 25..28, rows 3..6.
        {"offset: moved in", 26, 4, red},
        {"offset: moved away", 21, 1, clear},
        {"offset: just left of it", 24, 4, clear},
        {"offset: below it", 26, 7, clear},
        // The element over a blue ground that fills the filter region.
        {"merge: the element on top", 42, 2, red},
        {"merge: the ground beside it", 39, 2, px{0, 0, 255, 255}},
        {"merge: the ground below it", 46, 5, px{0, 0, 255, 255}},
        {"merge: outside the region", 49, 7, clear},
        // The flood only over its subregion x 50..52.
        {"subregion: inside", 50, 5, px{0, 255, 0, 255}},
        {"subregion: inside", 51, 5, px{0, 255, 0, 255}},
        {"subregion: left of it", 49, 5, clear},
        {"subregion: right of it", 52, 5, clear},
    });
}

TEST(filter_primitives, fill_and_stroke_paint_cover_the_region_with_the_elements_paint)
{
    // Each square's filter region reaches 2 units past it on every side;
    // its paint covers all of it, beside the square as on it.
    effect_document d("element_paint.svg", 80, 10);
    d.draw();
    expect_pixels(d, {
        {"a colour: beside the square", 1, 1, px{48, 96, 192, 255}},
        {"a colour: on the square", 4, 4, px{48, 96, 192, 255}},
        // Blue at alpha 128 (0.5 x 255 rounded) drawn onto a clear pixel
        // as any fill is, (255 x 128) >> 8 = 127, at alpha 128, which
        // laid onto the clear canvas shows 255 - ((255 x 127) >> 8) = 129.
        {"with the fill opacity", 11, 4, px{0, 0, 127, 129}},
        {"the stroke's colour", 21, 4, px{10, 200, 30, 255}},
        {"no fill: transparent", 31, 4, clear},
        {"no fill: on the square too", 34, 4, clear},
        // The gradient as it paints the square: red left of its middle
        // (44), blue right of it, padded past the square.
        {"a gradient: left of the square", 40, 4, red},
        {"a gradient: right of the square", 47, 4, px{0, 0, 255, 255}},
        {"an inherited fill", 51, 4, px{200, 30, 90, 255}},
        {"currentColor", 61, 4, px{90, 90, 20, 255}},
        {"no stroke: transparent", 71, 4, clear},
    });
}

} // namespace
} // namespace effects_test
