// The path locator on hand-made vertex sequences: distances along chains
// of segments, the closing segment, and commands no path should carry.
#include "base/exception.hpp"
#include "compile/text/conv_locator.hpp"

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

// Plays its steps back unchecked, so even ill-formed sequences reach the locator.
class scripted_path : public vertex_source {
public:
    explicit scripted_path(std::vector<step> steps) : steps_(std::move(steps)) {}
    void rewind(unsigned) override { at_ = 0; }
    unsigned vertex(double* x, double* y) override
    {
        // Past the last step every call answers stop and leaves x and y untouched, until rewind
        // puts the cursor back on the first step.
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
// 0x0F combined with the flag 0x40 gives 0x4F, the 4f that the first error message below reports.
constexpr unsigned close = agg::path_cmd_end_poly | agg::path_flags_close;

TEST(conv_locator, distances_walk_the_segments_and_the_closing_one)
{
    scripted_path square({{move, 0, 0}, {line, 10, 0}, {line, 10, 10}, {close, 0, 0}});
    // Distances are measured after scaling: the corners become (0, 0), (20, 0) and (20, 20), and
    // the closing diagonal is 20 * sqrt(2) long.
    conv_locator walk(square, 0, agg::trans_affine_scaling(2.0));
    EXPECT_DOUBLE_EQ(walk.measure_total(), 20 + 20 + 20 * std::sqrt(2.0));
    // 30 uses up the first side of 20 and goes 10 up the second, to (20, 10).
    EXPECT_TRUE(walk.advance_to(30));
    EXPECT_DOUBLE_EQ(walk.x(), 20);
    EXPECT_DOUBLE_EQ(walk.y(), 10);
    // Along the closing segment, back toward the first vertex.
    EXPECT_TRUE(walk.advance_to(10 + 10 * std::sqrt(2.0)));
    // advance_to counts on from the current position: 10 finishes the second side, and 10 *
    // sqrt(2) is half the diagonal.
    EXPECT_NEAR(walk.x(), 10, 1e-12);
    EXPECT_NEAR(walk.y(), 10, 1e-12);
    // Past the end the position stays at the end.
    EXPECT_FALSE(walk.advance_to(100));
    // A restart measures from the first vertex again.
    walk.restart();
    EXPECT_TRUE(walk.advance_to(5));
    EXPECT_DOUBLE_EQ(walk.distance(), 5);
    EXPECT_DOUBLE_EQ(walk.x(), 5);
}

TEST(conv_locator, seeking_lands_where_walking_from_the_start_does)
{
    const std::vector<step> zigzag = {{move, 0, 0}, {line, 10, 0}, {move, 0, 5}, {line, 10, 5}, {line, 10, 15}};
    // Each locator gets its own source, because a scripted_path has a single cursor that two
    // readers would share.
    scripted_path a(zigzag), b(zigzag);
    conv_locator seeker(a, 0, agg::trans_affine());
    conv_locator walker(b, 0, agg::trans_affine());
    // Forward, back within a segment, back across segments, past the end.
    for (double d : {4.0, 12.0, 11.5, 3.0, 25.0, 30.0, 29.0, 0.0}) {
        // seek takes a distance from the start while advance_to is relative, so the walker must
        // restart before each comparison.
        walker.restart();
        const bool reached = walker.advance_to(d);
        EXPECT_EQ(seeker.seek(d), reached) << d;
        EXPECT_DOUBLE_EQ(seeker.x(), walker.x()) << d;
        EXPECT_DOUBLE_EQ(seeker.y(), walker.y()) << d;
    }
}

TEST(conv_locator, commands_that_no_path_has_raise)
{
    const struct {
        std::vector<step> steps;
        const char* message;
    } cases[] = {
        {{{close, 0, 0}},
         "conv_locator::next_segment: Expected: path_cmd_move_to. Unexpected vertex command: 4f."},
        {{{move, 0, 0}, {agg::path_cmd_end_poly, 0, 0}}, "conv_locator::next_segment: Unknown vertex command: f."},
    };
    for (const auto& c : cases) {
        scripted_path path(c.steps);
        // Stays empty when nothing is raised, so a missing exception fails the comparison too.
        std::string message;
        try {
            conv_locator walk(path, 0, agg::trans_affine());
            walk.measure_total();
        } catch (const document_error& e) {
            message = e.msg();
        }
        EXPECT_EQ(message, c.message);
    }
}

} // namespace
