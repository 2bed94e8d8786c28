// Nested svg elements drawn at one pixel per user unit: each maps its view
// box onto its x, y, width and height as its preserveAspectRatio says.
#include "elements/graphic_element.hpp"
#include "paint/paint_document.hpp"

#include <gtest/gtest.h>

namespace {

using namespace paint_test;

TEST(nested_viewport, maps_its_view_box_onto_its_rectangle)
{
    drawn_document d("nested_viewports.svg", 40, 20);
    const probe probes[] = {
        // 10 x 10 fitted into 20 x 10 at scale 1, pushed right by the 10 left over.
        {"meet leaves the left free", 5, 5, clear},
        {"xMax puts the box on the right", 15, 5, red},
        // "none" scales x by 2: the 5 wide rectangle covers 20..30.
        {"none stretches x", 25, 5, lime},
        {"past the stretched rectangle", 35, 5, clear},
        // No view box: the content moves to (x, y); the transform is ignored.
        {"content at the viewport's corner", 2, 12, blue},
        {"no transform on an svg", 8, 12, clear},
        // 50 % of the 20 wide viewport.
        {"percentages of the viewport", 19, 10, blue},
        {"a view box without area draws nothing", 35, 15, clear},
        {"an unreadable view box is ignored", 21, 11, lime},
    };
    expect_pixels(d, probes);
    EXPECT_DOUBLE_EQ(d.by_id<dorlin::graphic_element>("half").bounding_box().x2, 20.0);
}

} // namespace
