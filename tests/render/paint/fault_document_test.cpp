// Small documents that once drew wrong pictures, each with the pixels it
// must give at one pixel per user unit on transparent black. Probes lie
// wholly inside or outside the shapes, so edges and gamma don't enter.
#include "paint_document.hpp"

#include <gtest/gtest.h>

namespace {

using paint_test::clear;
using paint_test::drawn_document;
using paint_test::expect_pixels;
using paint_test::probe;
using paint_test::px;

TEST(fault_document, each_small_document_draws_what_it_says)
{
    drawn_document d("faults.svg", 100, 100);
    const px red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const probe probes[] = {
        // An empty path draws nothing, and the frame after it stays a frame.
        {"the frame's stroke", 0, 5, blue},
        {"inside the frame", 5, 5, clear},
        {"a later unfilled rect stays unfilled", 25, 25, clear},
        // A clip child without data adds nothing to the clip: the rect
        // 60..65 alone.
        {"clipped to its other child", 62, 5, red},
        {"not the whole rect", 70, 5, clear},
        // A bounding-box gradient on a box of no height paints nothing.
        {"a bounding-box paint on a flat box", 48, 25, clear},
        // The use's opacity 0.5 over the rect's own 0.5: red laid onto the
        // rect's buffer at cover 128 is (128, 0, 0, 129); that laid onto
        // the tile at cover 128 (u = 129): colour (128 x 129) >> 8 = 64,
        // alpha (129 x 129) >> 8 = 65, k = 190, alpha on transparent
        // black 255 - ((255 x 190) >> 8) = 66.
        {"opacity on a use multiplies the target's", 42, 12, {64, 0, 0, 66}},
        // A triangle from (50, 40) down to +-1e30: its sides have slopes
        // +-1, so at row y it spans 50 +- (y - 40).
        {"left of the apex: the blue square", 10, 42, blue},
        {"right of the apex", 90, 42, blue},
        {"just below the apex", 50, 42, red},
        {"far down the left side", 5, 95, red},
        {"far down the right side", 94, 95, red},
        {"left of the left side", 5, 55, blue},
    };
    expect_pixels(d, probes);
}

} // namespace
