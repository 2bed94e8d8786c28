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

} // namespace
