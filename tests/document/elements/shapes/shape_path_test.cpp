// The outlines the shape builders put into the path storage.
#include "document/elements/shapes/shape_paths.hpp"
#include "base/path_storage_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace dorlin;

struct vertex {
    unsigned cmd;
    double x, y;
};

// Rewinds to the path's id and reads up to its stop command, which isn't kept. The move and the
// closing command are kept, so they count in the sizes the tests expect.
std::vector<vertex> read_path(const path_storage& paths, unsigned id)
{
    path_storage_reader reader(&paths);
    reader.rewind(id);
    std::vector<vertex> out;
    vertex v{};
    while (!agg::is_stop(v.cmd = reader.vertex(&v.x, &v.y))) out.push_back(v);
    return out;
}

// Compares stored vertices only, within 1e-4 on each axis, and doesn't evaluate curves: a point in
// the middle of an arc isn't found, while a curve's control point is.
bool passes_through(const std::vector<vertex>& path, double x, double y)
{
    for (const vertex& v : path)
        if (agg::is_vertex(v.cmd) && std::fabs(v.x - x) < 1e-4 && std::fabs(v.y - y) < 1e-4) return true;
    return false;
}

// Ending on the starting point isn't enough: the last command must be an end of polygon that
// carries the close flag. An empty path counts as open.
bool closed(const std::vector<vertex>& path)
{
    return !path.empty() && agg::is_end_poly(path.back().cmd) && agg::is_closed(path.back().cmd);
}

TEST(shape_paths, circle_is_closed_and_runs_from_the_right_through_the_left)
{
    path_storage paths;
    const auto p = read_path(paths, make_ellipse(paths, 50, 50, 10, 10));
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front().cmd, unsigned(agg::path_cmd_move_to));
    EXPECT_DOUBLE_EQ(p.front().x, 60);
    EXPECT_DOUBLE_EQ(p.front().y, 50);
    EXPECT_TRUE(passes_through(p, 40, 50));
    EXPECT_TRUE(closed(p));
    bool curved = false;
    // The storage keeps arcs as curve commands rather than flattened lines, so at least one must
    // turn up here.
    for (const vertex& v : p) curved = curved || v.cmd == agg::path_cmd_curve4;
    EXPECT_TRUE(curved);
}

TEST(shape_paths, circle_of_radius_zero_is_straight_segments_of_length_zero)
{
    path_storage paths;
    const auto p = read_path(paths, make_ellipse(paths, 5, 5, 0, 0));
    // A move, two lines and the close. The loop looks at the two lines; the close is left to
    // closed().
    ASSERT_EQ(p.size(), 4u);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(p[i].cmd, unsigned(agg::path_cmd_line_to));
        EXPECT_EQ(p[i].x, 5);
        EXPECT_EQ(p[i].y, 5);
    }
    EXPECT_TRUE(closed(p));
}

TEST(shape_paths, line_is_open)
{
    path_storage paths;
    // Two commands, the move and the line, with no closing command after them.
    const auto p = read_path(paths, make_line(paths, 1, 2, 3, 4));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].cmd, unsigned(agg::path_cmd_line_to));
    EXPECT_EQ(p[1].x, 3);
    EXPECT_EQ(p[1].y, 4);
}

TEST(shape_paths, rect_corner_radii)
{
    struct row {
        const char* what;
        double width, height, rx, ry;
        // the first vertex and the end of the first corner arc; (x, 0) then
        // (width, y) when the corners are round
        double start_x, corner_y;
        bool round;
    };
    // A radius of 0 takes the other's value, and it does so before either is limited to half its
    // side: rx 50 on a 40 by 100 rectangle starts at x = 20, yet ry is 50, not 20. A negative or
    // NaN radius gives square corners.
    const row cases[] = {
        {"rx alone serves for ry", 40, 20, 5, 0, 5, 5, true},
        {"ry alone serves for rx", 40, 20, 0, 4, 4, 4, true},
        {"rx beyond half the width", 40, 100, 50, 0, 20, 50, true},
        {"negative rx", 40, 20, -3, 0, 0, 0, false},
        {"not a number", 40, 20, std::nan(""), 0, 0, 0, false},
        {"no radii", 40, 20, 0, 0, 0, 0, false},
    };
    for (const row& c : cases) {
        path_storage paths;
        const auto p = read_path(paths, make_rect(paths, 0, 0, c.width, c.height, c.rx, c.ry));
        ASSERT_FALSE(p.empty()) << c.what;
        EXPECT_DOUBLE_EQ(p.front().x, c.start_x) << c.what;
        EXPECT_DOUBLE_EQ(p.front().y, 0) << c.what;
        EXPECT_TRUE(closed(p)) << c.what;
        if (c.round) {
            EXPECT_TRUE(passes_through(p, c.width, c.corner_y)) << c.what;
        } else {
            // move, four lines back to the start, close
            ASSERT_EQ(p.size(), 6u) << c.what;
            EXPECT_TRUE(passes_through(p, c.width, c.height)) << c.what;
        }
    }
}

TEST(shape_paths, rect_of_width_zero_still_has_a_path)
{
    path_storage paths;
    const auto p = read_path(paths, make_rect(paths, 3, 0, 0, 10, 0, 0));
    ASSERT_EQ(p.size(), 6u);
    for (const vertex& v : p) {
        // The closing command is no vertex, so its coordinates are left out of the check.
        if (agg::is_vertex(v.cmd)) {
            EXPECT_EQ(v.x, 3);
        }
    }
}

TEST(shape_paths, paths_follow_each_other_in_one_storage)
{
    path_storage paths;
    const unsigned a = make_line(paths, 0, 0, 1, 1);
    const unsigned b = make_rect(paths, 5, 5, 1, 1, 0, 0);
    // Reading the first path must stop at its own end although the rectangle follows it in the
    // same storage.
    EXPECT_EQ(read_path(paths, a).size(), 2u);
    EXPECT_EQ(read_path(paths, b).front().x, 5);
}

} // namespace
