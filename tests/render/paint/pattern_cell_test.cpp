// The cell a pattern tile is drawn into: the tile's size in device pixels,
// rounded, at least one pixel, and never more than 2^24 pixels.
#include "render/paint/pattern_cell.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using dorlin::pattern_cell;

TEST(pattern_cell, covers_the_tile_in_device_pixels_within_the_bound)
{
    // The tile is given by its corners, not by a size: {10, 20, 13, 22} is 3 x 2 units, which a
    // scaling of 2 makes 6 x 4 pixels.
    struct row {
        const char* what;
        agg::rect_d tile;
        agg::trans_affine tile_to_device;
        unsigned width, height;
    };
    const row rows[] = {
        {"4 x 4 units at 16 pixels a unit", {0, 0, 4, 4}, agg::trans_affine_scaling(16), 64, 64},
        {"a tile away from the origin", {10, 20, 13, 22}, agg::trans_affine_scaling(2), 6, 4},
        // Turned a quarter: the tile's axes keep their lengths.
        {"a turned tile", {0, 0, 4, 2}, agg::trans_affine_rotation(std::acos(-1.0) / 2) * agg::trans_affine_scaling(3),
         12, 6},
        {"2.4 pixels round to 2", {0, 0, 2.4, 1}, agg::trans_affine(), 2, 1},
        {"under a pixel: one pixel", {0, 0, 0.3, 0.3}, agg::trans_affine(), 1, 1},
        // 10 000 x 10 000 shrinks by 4096 / 10000 on each side.
        {"too many pixels: the finest within 2^24", {0, 0, 10000, 10000}, agg::trans_affine(), 4096, 4096},
    };
    for (const row& r : rows) {
        pattern_cell cell;
        ASSERT_TRUE(pattern_cell::fit(r.tile, r.tile_to_device, cell)) << r.what;
        EXPECT_EQ(cell.width, r.width) << r.what;
        EXPECT_EQ(cell.height, r.height) << r.what;
        // The far corner must land on the rounded size, so the mapping stretches the tile to whole
        // pixels: 2.4 units go to 2. The turned tile's (4, 2) goes to (12, 6), so the cell leaves
        // the rotation out.
        double x = r.tile.x2, y = r.tile.y2;
        cell.tile_to_cell.transform(&x, &y);
        EXPECT_NEAR(x, r.width, 1e-9) << r.what << ": the far corner";
        EXPECT_NEAR(y, r.height, 1e-9) << r.what << ": the far corner";
        // The transform overwrites x and y, so they are loaded afresh.
        x = r.tile.x1, y = r.tile.y1;
        cell.tile_to_cell.transform(&x, &y);
        EXPECT_NEAR(x, 0, 1e-9) << r.what << ": the corner";
        EXPECT_NEAR(y, 0, 1e-9) << r.what << ": the corner";
    }
}

TEST(pattern_cell, a_period_under_a_256th_of_a_pixel_or_no_area_makes_no_cell)
{
    pattern_cell cell;
    // One axis is enough to refuse: 0.001 pixels is under 1/256, about 0.0039, though the other is
    // 4. The 0.3 pixels above still get a cell.
    EXPECT_FALSE(pattern_cell::fit({0, 0, 0.001, 4}, agg::trans_affine(), cell));
    EXPECT_FALSE(pattern_cell::fit({0, 0, 4, 4}, agg::trans_affine_scaling(0.0001), cell));
    // Corners in reverse order, as pattern_tile returns for the pattern "zero".
    EXPECT_FALSE(pattern_cell::fit({3, 4, 2, 3}, agg::trans_affine(), cell));
    // An infinite scale gives no finite size to round.
    EXPECT_FALSE(pattern_cell::fit({0, 0, 4, 4}, agg::trans_affine_scaling(INFINITY), cell));
}

} // namespace
