// Nested svg elements drawn at one pixel per user unit: each maps its view
// box onto its x, y, width and height as its preserveAspectRatio says.
#include "compile/element_bounds.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "paint_document.hpp"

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
    EXPECT_DOUBLE_EQ(dorlin::bounding_box(d.by_id<dorlin::graphic_element>("half")).x2, 20.0);
}

// x, y, width and height in percentages of the 40 x 20 viewport around:
// the nested viewport is (20, 10) .. (30, 20).
TEST(nested_viewport, percentages_are_of_the_parent_viewport)
{
    drawn_document d("nested_percentages.svg", 40, 20);
    const probe probes[] = {
        {"inside", 20, 10, lime},
        {"... to its far corner", 29, 19, lime},
        {"left of it", 19, 15, clear},
        {"right of it", 30, 15, clear},
        {"above it", 25, 9, clear},
    };
    expect_pixels(d, probes);
}

TEST(nested_viewport, clips_to_its_viewport_unless_overflow_lets_it_out)
{
    drawn_document d("viewport_clip.svg", 60, 20);
    const probe probes[] = {
        {"inside the viewport", 10, 10, lime},
        {"above and left of it", 2, 2, clear},
        {"right of it", 17, 10, clear},
        {"below it", 10, 17, clear},
        {"overflow auto draws past the viewport", 21, 1, blue},
        {"overflow auto, far corner", 38, 18, blue},
        {"slice: the part above the viewport is cut", 50, 7, clear},
        {"slice: the part inside shows", 50, 15, red},
        {"overflow visible draws past the viewport", 3, 18, blue},
    };
    expect_pixels(d, probes);
    EXPECT_EQ(d.row(4, lime), std::string(60, '.').replace(20, 20, std::string(20, '?')));
}

TEST(nested_viewport, symbol_and_svg_drawn_through_use_take_the_use_size)
{
    drawn_document d("symbol_use.svg", 40, 20);
    const probe probes[] = {
        {"symbol scaled by 5", 2, 2, lime},
        {"its second rectangle", 7, 7, blue},
        {"clipped at the viewport", 12, 7, clear},
        {"a second use, centred by meet", 17, 12, lime},
        {"left of the centred fit", 13, 12, clear},
        {"blue of the second use", 22, 17, blue},
        {"the viewport, not the fitted box, clips", 27, 17, blue},
        {"right of its viewport", 31, 17, clear},
        {"an svg in defs isn't drawn there", 35, 5, clear},
        {"the svg through a 4 x 4 use", 31, 11, red},
        {"past the use's viewport", 35, 12, clear},
    };
    expect_pixels(d, probes);
}

} // namespace
