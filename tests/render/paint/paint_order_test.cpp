// paint-order: which of a shape's fill, stroke and markers covers the
// others where they overlap. Each column of paint_order.svg is a 20-unit
// square at (x, 10), filled lime, stroked red 8 wide (4 units each side of
// its edge) and marked blue on its first corner by a 6-unit square centred
// there. Pixel (x + 2, 20) lies in the fill and the stroke's inner half;
// pixel (x + 1, 11) in the fill, the stroke and the marker; pixel
// (x - 2, 20) in the stroke alone. All three are covered whole, so each
// shows the colour of the last layer over it.
#include "paint_document.hpp"

#include <gtest/gtest.h>

namespace {

using paint_test::blue;
using paint_test::drawn_document;
using paint_test::lime;
using paint_test::px;
using paint_test::red;

TEST(paint_order, the_layers_are_painted_in_the_order_written)
{
    const struct {
        const char* what;
        px fill_and_stroke; // at (x + 2, 20)
        px all_three;       // at (x + 1, 11)
    } columns[] = {
        {"normal: fill, stroke, markers", red, blue},
        {"stroke: then fill and markers", lime, blue},
        {"markers: then fill and stroke", red, red},
        {"markers stroke: then fill", lime, lime},
        {"fill markers stroke, spaced", red, red},
        {"stroke markers: then fill", lime, lime},
        {"inherited from the group", lime, blue},
        {"a layer written twice is no order: normal", red, blue},
        {"the style's normal over the group's and the attribute's", red, blue},
        {"in capitals", lime, blue},
        {"four words are no order: the group's", lime, blue},
    };
    drawn_document d("paint_order.svg", 440, 40);
    for (int k = 0; k < int(std::size(columns)); ++k) {
        const int x = 10 + 40 * k;
        EXPECT_EQ(d.at(x + 2, 20), columns[k].fill_and_stroke) << columns[k].what << ": fill and stroke";
        EXPECT_EQ(d.at(x + 1, 11), columns[k].all_three) << columns[k].what << ": fill, stroke and marker";
        EXPECT_EQ(d.at(x - 2, 20), red) << columns[k].what << ": the stroke alone";
    }
}

} // namespace
