// feImage: an element of the document or a picture as a filter step's
// result, with the pixels worked by hand. Texel blends follow the image
// element's sampling (a texel of 2 pixels: pixel centres a quarter texel
// from the texel centres, 255 x 3/4 = 191.25 -> 191, 255 / 4 -> 64).
#include "effect_document.hpp"

#include <gtest/gtest.h>

namespace {

using namespace effects_test;

constexpr px lime{0, 255, 0, 255};
constexpr px white{255, 255, 255, 255};

TEST(image_primitive, draws_an_element_or_a_picture_into_its_subregion)
{
    effect_document d("fe_image.svg", 60, 10);
    d.draw();
    expect_pixels(d, {
        // The square of #mark, in place of the red source.
        {"element", 2, 2, lime},
        {"element", 5, 5, lime},
        {"element", 1, 2, clear},
        {"element", 6, 6, clear},
        {"element", 8, 8, clear},
        // Moved by the filtered element's transform, cut at x = 44.
        {"cut", 42, 3, lime},
        {"cut", 43, 5, lime},
        {"cut", 44, 3, clear},
        {"cut", 41, 3, clear},
        // red, lime / blue, white over 12..16 x 2..6.
        {"picture", 12, 2, red},
        {"picture", 13, 2, {191, 64, 0, 255}},
        {"picture", 15, 2, lime},
        {"picture", 12, 5, {0, 0, 255, 255}},
        {"picture", 15, 5, white},
        {"picture", 11, 2, clear},
        {"picture", 16, 5, clear},
        {"picture", 12, 6, clear},
        {"missing", 25, 5, clear},
        {"unreadable", 35, 5, clear},
        // red, lime met into 52..56 x 2..6: rows 3 and 4.
        {"met", 52, 3, red},
        {"met", 53, 4, {191, 64, 0, 255}},
        {"met", 55, 3, lime},
        {"met", 52, 2, clear},
        {"met", 53, 5, clear},
    });
}

// An element is drawn as a use whose x and y are the subregion's: its
// content from (0, 0) lands at the subregion's corner, a group with all it
// holds, an element with its own transform moved further by it, and one
// with opacity at that opacity (half of lime, 255 x 0.5 = 127.5, within
// the rounding of the piece's and the filter's compositing).
TEST(image_primitive, an_element_is_drawn_as_a_use_at_the_subregions_corner)
{
    effect_document d("fe_image_placed.svg", 40, 10);
    d.draw();
    const px lime{0, 255, 0, 255}, blue{0, 0, 255, 255};
    expect_pixels(d, {
        {"the element at the corner (2, 2)", 2, 2, lime},
        {"... to (6, 6)", 5, 5, lime},
        {"... not before it", 1, 1, clear},
        {"... nor past it", 6, 6, clear},
        {"a group: its first rectangle", 12, 3, lime},
        {"... and its second", 15, 3, blue},
        {"... nothing past it", 16, 3, clear},
        {"its own transform moves it on by (1, 1)", 23, 3, lime},
        {"... from there only", 22, 2, clear},
    });
    const px faint = d.at(33, 3);
    EXPECT_EQ(faint.r, 0) << "its own opacity applies";
    EXPECT_EQ(faint.b, 0);
    EXPECT_NEAR(faint.g, 127.5, 3);
    EXPECT_NEAR(faint.a, 127.5, 3);
}

} // namespace
