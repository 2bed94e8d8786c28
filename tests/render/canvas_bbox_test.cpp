// The measuring canvas: the box of the flattened geometry drawn through it.
#include "support/render/canvas_scene.hpp"

#include "document/elements/shapes/shape_paths.hpp"
#include "compile/bbox_canvas.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace dorlin;
using canvas_test::scene;

// Corners are compared as stored, without ordering them, so the inverted box of an empty canvas
// can be checked here too.
void expect_box(const bbox_canvas& c, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(c.box().x1, x1, 1e-6);
    EXPECT_NEAR(c.box().y1, y1, 1e-6);
    EXPECT_NEAR(c.box().x2, x2, 1e-6);
    EXPECT_NEAR(c.box().y2, y2, 1e-6);
}

TEST(canvas_bbox, unites_the_boxes_of_every_path_drawn)
{
    scene s(1, 1);
    bbox_canvas c;
    // Paths are drawn by id, so the canvas needs the storage those ids were made in before the
    // first draw.
    c.set_path_storage(&s.paths);
    attribute_record a = canvas_test::stroke_only(10.0f); // widths are not in the box
    c.draw_path(s.rect(0, 0, 10, 10), agg::trans_affine(), a);
    c.draw_path(s.rect(20, 5, 30, 30), agg::trans_affine(), a);
    expect_box(c, 0, 0, 30, 30);
    // move, three lines, close, stop
    EXPECT_EQ(c.last_count(), 6);
    // The total adds up over both draws, 6 + 6, while the last count is the second path's alone.
    EXPECT_EQ(c.total_count(), 12);
}

TEST(canvas_bbox, measures_the_flattened_curve_under_both_transforms)
{
    scene s(1, 1);
    bbox_canvas c;
    c.set_path_storage(&s.paths);
    c.set_base_transform(agg::trans_affine_scaling(2));
    attribute_record a;
    c.draw_path(make_ellipse(s.paths, 50, 50, 10, 10), agg::trans_affine_translation(5, 0), a);
    // The element's translation applies first, then the scaling.
    expect_box(c, 90, 80, 130, 120);
}

TEST(canvas_bbox, geometry_without_vertices_or_with_unusable_numbers_leaves_the_box_empty)
{
    scene s(1, 1);
    bbox_canvas c;
    c.set_path_storage(&s.paths);
    attribute_record a;
    // Only one coordinate is NaN, yet the finite starting vertex must not be counted or measured
    // either.
    const unsigned nan_path = s.line(0, 0, std::numeric_limits<double>::quiet_NaN(), 1);
    const unsigned good = s.rect(1, 1, 2, 2);
    c.draw_path(unsigned(-1), agg::trans_affine(), a);
    c.draw_path(nan_path, agg::trans_affine(), a);
    // The path itself is finite here; the infinite scale alone must rule it out.
    c.draw_path(good, agg::trans_affine(std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0), a);
    EXPECT_TRUE(c.empty());
    // With x2 below x1 the empty box can't be mistaken for a single point at the origin.
    expect_box(c, 0, 0, -1, -1);
    EXPECT_EQ(c.total_count(), 0);
}

} // namespace
