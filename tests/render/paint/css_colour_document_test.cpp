// Colours as style sheets write them, drawn at one pixel per user unit: a
// colour's alpha multiplies the opacity it is used with, currentColor is
// the inherited "color", a reference that finds no paint server paints its
// fallback, and "inherit" takes the parent's value.
#include "paint_document.hpp"

#include <gtest/gtest.h>

namespace {

using namespace paint_test;

TEST(css_colour, alpha_current_colour_fallbacks_and_inherit_paint_as_defined)
{
    drawn_document d("css_colours.svg", 100, 20);
    // Alpha and opacity multiply: 0.5 x 128 / 255 and 0.25 both make alpha 64.
    EXPECT_EQ(d.at(5, 5), d.at(5, 15));
    EXPECT_NE(d.at(5, 5), clear);
    // An edge pixel of the stroke, where the alpha also meets coverage.
    EXPECT_EQ(d.at(12, 5), d.at(12, 15));
    EXPECT_EQ(d.at(13, 5), d.at(13, 15));
    EXPECT_NE(d.at(13, 5), clear);
    // The inherited fill and fill-opacity equal the ones written out.
    EXPECT_EQ(d.at(85, 5), d.at(85, 15));
    // A stop's colour alpha times its opacity: 0.5 x 128 / 255 as 0.25.
    EXPECT_EQ(d.at(25, 15), d.at(35, 15));
    EXPECT_NE(d.at(25, 15), clear);
    const probe probes[] = {
        {"currentColor from the group's color", 25, 5, blue},
        {"the element's own color wins", 35, 5, lime},
        {"a missing server paints the fallback", 45, 5, lime},
        {"a missing server without fallback paints nothing", 55, 5, clear},
        {"a found server paints, not its fallback", 65, 5, blue},
        {"a reference to no paint server paints the fallback", 75, 5, red},
        {"transparent paints nothing", 95, 5, clear},
        {"nor its stroke", 91, 1, clear},
    };
    expect_pixels(d, probes);
}

// rgba() with percentages: 100 % is 255, an alpha of 0.5 or 50 % is 128
// (0.5 x 255 rounded half up), drawn onto transparent black as 127 and
// 128. A url() names an id with or without quotes and white space; one
// into another document finds no server here, so its fallback paints.
TEST(css_colour, percentages_and_references_that_find_nothing_paint_as_defined)
{
    drawn_document d("fill_references.svg", 80, 10);
    const probe probes[] = {
        {"rgba() with percentages and an alpha number", 5, 5, {127, 0, 0, 128}},
        {"rgba() with percentages and an alpha percentage", 15, 5, {0, 127, 0, 128}},
        {"an id in quotes finds its server", 25, 5, blue},
        {"a missing id in double quotes paints the fallback", 35, 5, red},
        {"a reference into another document paints the fallback", 45, 5, blue},
        {"a missing id with white space paints currentColor", 55, 5, lime},
        {"... a stroke too", 61, 5, lime},
        {"a clip path named in quotes clips", 65, 5, clear},
        {"a reference into another document without fallback paints nothing", 75, 5, clear},
    };
    expect_pixels(d, probes);
}

// A parenthesis inside quotes, or escaped, is part of the id: the
// gradient whose id holds one paints, and an id no element has leaves the
// colour after the url() to paint.
TEST(css_colour, a_parenthesis_in_a_quoted_or_escaped_url_is_part_of_the_id)
{
    drawn_document d("parenthesised_references.svg", 40, 10);
    const probe probes[] = {
        {"a quoted id with a parenthesis finds its server", 5, 5, blue},
        {"a missing one paints the fallback after it", 15, 5, lime},
        {"an escaped parenthesis finds the server", 25, 5, blue},
        {"a missing id with an escaped quote paints the fallback", 35, 5, lime},
    };
    expect_pixels(d, probes);
}

} // namespace
