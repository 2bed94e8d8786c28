// The path outline on hand-made vertex sequences: distances along chains
// of segments, closing segments, subpaths, the path run backwards, and
// commands no path should carry.
#include "base/exception.hpp"
#include "compile/text/path_outline.hpp"

#include <agg_basics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace dorlin;

struct step {
    unsigned cmd;
    double x, y;
};

class scripted_path : public vertex_source {
public:
    explicit scripted_path(std::vector<step> steps) : steps_(std::move(steps)) {}
    void rewind(unsigned) override { at_ = 0; }
    unsigned vertex(double* x, double* y) override
    {
        // The end of the list reads as stop, however often it is asked for; only rewind makes the
        // steps readable again.
        if (at_ >= steps_.size()) return agg::path_cmd_stop;
        *x = steps_[at_].x;
        *y = steps_[at_].y;
        return steps_[at_++].cmd;
    }

private:
    std::vector<step> steps_;
    std::size_t at_ = 0;
};

constexpr unsigned move = agg::path_cmd_move_to;
constexpr unsigned line = agg::path_cmd_line_to;
// The two constants come from different enumerations, so each is converted to unsigned before they
// are combined, giving 0x4F.
constexpr unsigned close = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);

// Checks the position at distance d and the unit direction of travel there. A failure prints d,
// which tells the calls within one test apart.
void expect_at(const path_outline& path, double d, double x, double y, double ux, double uy)
{
    const outline_point p = path.at(d);
    EXPECT_NEAR(p.x, x, 1e-12) << d;
    EXPECT_NEAR(p.y, y, 1e-12) << d;
    EXPECT_NEAR(p.ux, ux, 1e-12) << d;
    EXPECT_NEAR(p.uy, uy, 1e-12) << d;
}

// Either component of a unit vector along a 45 degree diagonal, such as the closing segment from
// (10, 10) to (0, 0).
const double r = std::sqrt(0.5);

TEST(path_outline, distances_walk_the_segments_and_the_closing_one)
{
    scripted_path square({{move, 0, 0}, {line, 10, 0}, {line, 10, 10}, {close, 0, 0}});
    const path_outline path(square, 0, agg::trans_affine_scaling(2.0));
    EXPECT_DOUBLE_EQ(path.length(), 20 + 20 + 20 * std::sqrt(2.0));
    EXPECT_TRUE(path.is_closed_loop());
    expect_at(path, 5, 5, 0, 1, 0);
    // With the corners doubled, the first side takes 20 of the 30 and the other 10 lead up the
    // second side.
    expect_at(path, 30, 20, 10, 0, 1);
    // Along the closing segment, back toward the first vertex.
    expect_at(path, 40 + 10 * std::sqrt(2.0), 10, 10, -r, -r);
    // Before the start and past the end, on the lines the ends continue.
    expect_at(path, -5, -5, 0, 1, 0);
    // The path ends at (0, 0) heading along (-r, -r), and 2 * sqrt(2) * r is 2, so the overshoot
    // lands on (-2, -2).
    expect_at(path, path.length() + 2 * std::sqrt(2.0), -2, -2, -r, -r);
}

TEST(path_outline, a_move_adds_no_length_and_a_close_ends_at_its_own_subpath_s_start)
{
    scripted_path zigzag({{move, 0, 0}, {line, 10, 0}, {move, 0, 5}, {line, 10, 5}, {line, 10, 15}});
    const path_outline open(zigzag, 0, agg::trans_affine());
    EXPECT_DOUBLE_EQ(open.length(), 30);
    EXPECT_FALSE(open.is_closed_loop());
    expect_at(open, 4, 4, 0, 1, 0);
    // The first line takes 10 of the 12, the jump to (0, 5) takes nothing, and 2 remain for the
    // second line.
    expect_at(open, 12, 2, 5, 1, 0);
    expect_at(open, 25, 10, 10, 0, 1);

    // The close step carries (0, 0), but its subpath began at (0, 5). The checks below expect the
    // segment to end there, so the step's own coordinates must not count.
    scripted_path two({{move, 0, 0}, {line, 10, 0}, {move, 0, 5}, {line, 10, 5}, {close, 0, 0}});
    const path_outline closed(two, 0, agg::trans_affine());
    EXPECT_DOUBLE_EQ(closed.length(), 30);
    EXPECT_FALSE(closed.is_closed_loop()); // two subpaths
    // Two lines of 10 leave 5 for the closing segment, which runs back from (10, 5) toward (0, 5).
    expect_at(closed, 25, 5, 5, -1, 0);
    expect_at(closed, 30, 0, 5, -1, 0);
}

TEST(path_outline, reversed_it_runs_from_its_end)
{
    scripted_path square({{move, 0, 0}, {line, 10, 0}, {line, 10, 10}, {close, 0, 0}});
    path_outline path(square, 0, agg::trans_affine());
    // The former closing segment now comes first, from (0, 0) to (10, 10), then the second side
    // downward and the first side leftward.
    path.reverse();
    EXPECT_TRUE(path.is_closed_loop());
    EXPECT_DOUBLE_EQ(path.length(), 20 + 10 * std::sqrt(2.0));
    expect_at(path, 0, 0, 0, r, r);
    expect_at(path, 10 * std::sqrt(2.0) + 4, 10, 6, 0, -1);
    // After the diagonal, 10 of the 14 go down to (10, 0) and 4 go left, to (6, 0).
    expect_at(path, 10 * std::sqrt(2.0) + 14, 6, 0, -1, 0);
    const outline_point end = path.end();
    EXPECT_NEAR(end.x, 0, 1e-12);
    EXPECT_NEAR(end.y, 0, 1e-12);
}

TEST(path_outline, a_path_without_segments_is_empty)
{
    // A line to the point it starts from has no length and no direction, so it must not count as a
    // segment or make the path a closed loop.
    scripted_path point({{move, 3, 4}, {line, 3, 4}});
    const path_outline path(point, 0, agg::trans_affine());
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(path.is_closed_loop());
    EXPECT_DOUBLE_EQ(path.length(), 0);
}

TEST(path_outline, commands_that_no_path_has_raise)
{
    const struct {
        std::vector<step> steps;
        const char* message;
    } cases[] = {
        {{{close, 0, 0}}, "path_outline: Expected: path_cmd_move_to. Unexpected vertex command: 4f."},
        {{{move, 0, 0}, {agg::path_cmd_end_poly, 0, 0}}, "path_outline: Unknown vertex command: f."},
    };
    for (const auto& c : cases) {
        scripted_path path(c.steps);
        std::string message;
        try {
            // Constructing the outline is enough to raise; no distance has to be asked for.
            const path_outline outline(path, 0, agg::trans_affine());
        } catch (const document_error& e) {
            message = e.msg();
        }
        EXPECT_EQ(message, c.message);
    }
}

} // namespace
