// The transform-origin and transform-box readers: keywords in either order,
// one value leaving the other centred, lengths in user units, percentages
// as fractions of the reference box, a depth read and dropped.
#include "syntax/transform_origin_reader.hpp"

#include <gtest/gtest.h>

namespace {

TEST(transform_origin_reader, reads_keywords_lengths_and_percentages)
{
    // The font size fixes the relative units: at 20, 0.5em is 10, and 1ex, taken as half the font
    // size, is 10 too. Absolute units do not depend on it: 1in is 90 user units and 2pt is 2 * 90
    // / 72 = 2.5.
    dorlin::length_basis basis;
    basis.font_size = 20.0;
    // Each case: x as user units plus a fraction of the box's width, y the same of its height.
    const struct {
        const char* text;
        // Length and fraction are kept apart because the box is not known while reading. "left
        // 30%" gives x 0 and 0 and y 0 and 0.3; a keyword is a fraction of 0, 0.5 or 1.
        double x_length, x_fraction, y_length, y_fraction;
    } cases[] = {
        {"center", 0, 0.5, 0, 0.5},
        {"left", 0, 0, 0, 0.5},
        {"right", 0, 1, 0, 0.5},
        {"top", 0, 0.5, 0, 0},
        {"bottom", 0, 0.5, 0, 1},
        {"right bottom", 0, 1, 0, 1},
        {"bottom right", 0, 1, 0, 1},
        {"top center", 0, 0.5, 0, 0},
        {"center left", 0, 0, 0, 0.5},
        {"center center", 0, 0.5, 0, 0.5},
        {"25%", 0, 0.25, 0, 0.5},
        {"25% 75%", 0, 0.25, 0, 0.75},
        {"10 20", 10, 0, 20, 0},
        {"10px -4.5", 10, 0, -4.5, 0},
        {"1in 2pt", 90, 0, 2.5, 0},
        {"1IN 2Pt", 90, 0, 2.5, 0},
        {"0.5em 1ex", 10, 0, 10, 0},
        {"left 30%", 0, 0, 0, 0.3},
        {"12 bottom", 12, 0, 0, 1},
        {"right top 40px", 0, 1, 0, 0},
        {"  50%\t50%  7 ", 0, 0.5, 0, 0.5},
        {"LEFT Top", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new origin for each text, so that no part can be left over from the case before.
        dorlin::transform_origin o;
        ASSERT_TRUE(dorlin::read_transform_origin(c.text, basis, o)) << c.text;
        EXPECT_DOUBLE_EQ(o.x.length, c.x_length) << c.text;
        EXPECT_DOUBLE_EQ(o.x.fraction, c.x_fraction) << c.text;
        EXPECT_DOUBLE_EQ(o.y.length, c.y_length) << c.text;
        EXPECT_DOUBLE_EQ(o.y.fraction, c.y_fraction) << c.text;
    }
}

TEST(transform_origin_reader, refuses_what_is_not_an_origin_and_leaves_the_value)
{
    const dorlin::length_basis basis;
    // Order is free only between two keywords: "bottom right" is read, but "top 10px" and "30%
    // left" are refused, since next to a number or percentage the horizontal part must come first.
    // A third value has to be a length, so "10 20 30%" and "10 20 left" fail where "right top
    // 40px" is read.
    for (const char* bad : {"", "  ", "left right", "top bottom", "left left", "top 10px", "30% left", "10 20 30%",
                            "10 20 left", "1 2 3 4", "10,20", "10 20,", "10furlongs", "middle", "50% 50% 50%",
                            "px", "inherit"}) {
        dorlin::transform_origin o;
        // Marks the origin with a length that the assertion below can recognise if a refused text
        // changes it.
        o.x.length = 3;
        EXPECT_FALSE(dorlin::read_transform_origin(bad, basis, o)) << "'" << bad << "'";
        EXPECT_EQ(o.x.length, 3.0) << "'" << bad << "' leaves the origin";
    }
}

TEST(transform_origin_reader, reads_the_five_boxes)
{
    using dorlin::transform_box;
    // Five names share three boxes: content-box reads as the fill box and border-box as the stroke
    // box.
    const struct {
        const char* text;
        transform_box box;
    } boxes[] = {
        {"view-box", transform_box::view_box},     {"fill-box", transform_box::fill_box},
        {"content-box", transform_box::fill_box},  {"stroke-box", transform_box::stroke_box},
        {" border-box ", transform_box::stroke_box}, {"Fill-Box", transform_box::fill_box},
    };
    for (const auto& b : boxes) {
        transform_box box = transform_box::view_box;
        // Starts from a box other than the expected one, so that a reader returning true without
        // writing would fail, also for "view-box".
        if (b.box == transform_box::view_box) box = transform_box::fill_box;
        ASSERT_TRUE(dorlin::read_transform_box(b.text, box)) << b.text;
        EXPECT_EQ(box, b.box) << b.text;
    }
    for (const char* bad : {"", "padding-box", "fill", "fill-box stroke-box"}) {
        // No text in this list may replace the stroke box, even one that begins with a valid name.
        transform_box box = transform_box::stroke_box;
        EXPECT_FALSE(dorlin::read_transform_box(bad, box)) << "'" << bad << "'";
        EXPECT_EQ(box, transform_box::stroke_box);
    }
}

} // namespace
