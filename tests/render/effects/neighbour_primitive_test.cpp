// Steps that read neighbouring pixels: morphology, convolution, tiling,
// displacement and the drop shadow, on red squares at one pixel a unit.
#include "effect_document.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

constexpr px blue{0, 0, 255, 255};

TEST(neighbour_primitives, give_the_pixels_worked_by_hand)
{
    effect_document d("neighbour_primitives.svg", 100, 12);
    d.draw();
    expect_pixels(d, {
        // Dilate by 2 across and 1 down: the square 3..4 x 3..4 grows to
        // 1..6 x 2..5.
        {"dilate: two to the left", 1, 3, red},
        {"dilate: three to the left", 0, 3, clear},
        {"dilate: one up", 6, 2, red},
        {"dilate: two up", 3, 1, clear},
        {"dilate: three to the right", 7, 3, clear},
        // Erode by 1: 13..16 x 3..6 shrinks to 14..15 x 4..5.
        {"erode: inside", 14, 4, red},
        {"erode: the old border", 13, 4, clear},
        {"erode: the old corner", 16, 6, clear},
        {"erode: inside", 15, 5, red},
        // The kernel's one weight at column 2, row 1, turned half a turn,
        // reads the pixel to the left: the square moves right by one.
        {"kernel: new right column", 27, 4, red},
        {"kernel: old left column", 23, 4, clear},
        // All ones, divisor 0 meaning their sum 9: 3 / 9, 6 / 9 and 4 / 9 of
        // red, laid onto clear pixels (alpha 255 - ((255 x (255 - a)) >> 8)).
        {"box kernel: beside the square", 37, 4, px{85, 0, 0, 86}},
        {"box kernel: its edge", 36, 4, px{170, 0, 0, 171}},
        {"box kernel: its corner", 36, 3, px{113, 0, 0, 114}},
        {"a kernel that doesn't match its order hides the element", 44, 4, clear},
        // The cell 55..57 (red at 55) repeated: red every third column.
        {"tile: the cell", 55, 1, red},
        {"tile: beside it", 56, 1, clear},
        {"tile: next copy", 58, 1, red},
        {"tile: copy to the left", 52, 1, red},
        {"tile: left edge of the region", 51, 1, clear},
        {"tile: last copy", 64, 2, red},
        // Map R = 1: 4 x (1 - 0.5) = 2 to the right; G = 128 / 255 gives
        // 0.008, rounded away. The square 73..76 is seen at 71..74.
        {"displaced: new left column", 71, 4, red},
        {"displaced: left of it", 70, 4, clear},
        {"displaced: new right column", 74, 4, red},
        {"displaced: old right column", 75, 4, clear},
        // A blue silhouette moved 3 to the right, under the square.
        {"shadow: the square", 85, 4, red},
        {"shadow: beside it", 86, 4, blue},
        {"shadow: its end", 88, 4, blue},
        {"shadow: past it", 89, 4, clear},
    });
}

} // namespace
// feTile repeats its input's subregion, the 10 x 10 cell at (10, 5), over
// the whole region from where that cell lies: a pixel is lime where it lies
// 3 or more to the right of a cell's left edge and 2 to 7 below its top.
TEST(tile_primitive, repeats_a_subregion_smaller_than_the_region_from_where_it_lies)
{
    effect_document d("tile_cells.svg", 60, 30);
    d.draw();
    const px lime{0, 255, 0, 255};
    expect_pixels(d, {
        {"the cell's first lime pixel", 13, 7, lime},
        {"... left of it", 12, 7, clear},
        {"... above it", 13, 6, clear},
        {"the cell's last lime row", 19, 12, lime},
        {"... below it", 19, 13, clear},
        {"a copy to the right and down", 43, 27, lime},
        {"a copy up and to the left, before the cell", 3, 2, lime},
        {"... its left edge", 0, 2, clear},
        {"a copy to the left", 9, 12, lime},
        {"... below its lime rows", 9, 13, clear},
    });
}

} // namespace effects_test
