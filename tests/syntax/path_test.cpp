#include "syntax/path_reader.hpp"

#include "support/base/raises.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

namespace dorlin {
namespace {

using testing::raises;

struct vertex {
    unsigned cmd;
    double x, y;
};

constexpr unsigned move = agg::path_cmd_move_to;
constexpr unsigned line = agg::path_cmd_line_to;
constexpr unsigned curve3 = agg::path_cmd_curve3;
constexpr unsigned curve4 = agg::path_cmd_curve4;
constexpr unsigned close = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);

std::ostream& operator<<(std::ostream& out, const vertex& v) { return out << v.cmd << "(" << v.x << "," << v.y << ")"; }

// The vertices of the path that starts at `id`, up to its end. End-polygon
// vertices carry no coordinates.
std::vector<vertex> vertices_of(const path_storage& storage, unsigned id)
{
    std::vector<vertex> out;
    for (unsigned i = id; i < storage.total_vertices(); ++i) {
        vertex v{};
        v.cmd = storage.vertex(i, &v.x, &v.y);
        if (agg::is_stop(v.cmd)) break;
        if (agg::is_end_poly(v.cmd)) v.x = v.y = 0;
        out.push_back(v);
    }
    return out;
}

::testing::AssertionResult same_vertices(const std::vector<vertex>& got, const std::vector<vertex>& expected)
{
    bool same = got.size() == expected.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
        same = got[i].cmd == expected[i].cmd && std::fabs(got[i].x - expected[i].x) < 1e-4 &&
               std::fabs(got[i].y - expected[i].y) < 1e-4;
    if (same) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "got";
    for (const vertex& v : got) failure << " " << v;
    failure << "\nexpected";
    for (const vertex& v : expected) failure << " " << v;
    return failure;
}

std::vector<vertex> read_d(const char* text)
{
    path_storage storage;
    path_tokenizer tokenizer;
    return vertices_of(storage, parse_d(tokenizer, storage, text));
}

struct path_case {
    const char* d;
    std::vector<vertex> expected;
};

TEST(parse_d, reads_every_command)
{
    const path_case cases[] = {
        {"M 10 10 20 20 30 30", {{move, 10, 10}, {line, 20, 20}, {line, 30, 30}}},
        {"m 10 10 l 5 0", {{move, 10, 10}, {line, 15, 10}}},
        {"m 10 10 5 0 0 5", {{move, 10, 10}, {line, 15, 10}, {line, 15, 15}}},
        {"M 0 0 H 10 V 10 H 0 Z", {{move, 0, 0}, {line, 10, 0}, {line, 10, 10}, {line, 0, 10}, {close, 0, 0}}},
        {"M 1 2 h 3 v 4 h -1 -1", {{move, 1, 2}, {line, 4, 2}, {line, 4, 6}, {line, 3, 6}, {line, 2, 6}}},
        // After a close there is no current point: a relative move-to is
        // relative to the start of the closed subpath.
        {"M 10 10 L 20 10 Z m 5 5", {{move, 10, 10}, {line, 20, 10}, {close, 0, 0}, {move, 15, 15}}},
        {"M 10 10 L 20 10 z z", {{move, 10, 10}, {line, 20, 10}, {close, 0, 0}}},
        // Any other command after a close draws on from the subpath start.
        {"M 10 10 L 20 10 Z l 5 5", {{move, 10, 10}, {line, 20, 10}, {close, 0, 0}, {move, 10, 10}, {line, 15, 15}}},
        {"M 10 10 L 20 10 Z H 5", {{move, 10, 10}, {line, 20, 10}, {close, 0, 0}, {move, 10, 10}, {line, 5, 10}}},
        {"M 10 10 L 20 10 Z v 5", {{move, 10, 10}, {line, 20, 10}, {close, 0, 0}, {move, 10, 10}, {line, 10, 15}}},
        {"M 0 0 Q 10 0 10 10", {{move, 0, 0}, {curve3, 10, 0}, {curve3, 10, 10}}},
        {"M 1 1 q 10 0 10 10", {{move, 1, 1}, {curve3, 11, 1}, {curve3, 11, 11}}},
        {"M 0 0 C 0 10 10 10 10 0", {{move, 0, 0}, {curve4, 0, 10}, {curve4, 10, 10}, {curve4, 10, 0}}},
        {"M 1 1 c 0 10 10 10 10 0", {{move, 1, 1}, {curve4, 1, 11}, {curve4, 11, 11}, {curve4, 11, 1}}},
    };
    for (const path_case& c : cases) EXPECT_TRUE(same_vertices(read_d(c.d), c.expected)) << c.d;
}

TEST(parse_d, smooth_curves_reflect_the_previous_control_point)
{
    const path_case cases[] = {
        {"M 0 0 Q 10 0 10 10 T 10 30",
         {{move, 0, 0}, {curve3, 10, 0}, {curve3, 10, 10}, {curve3, 10, 20}, {curve3, 10, 30}}},
        {"m 0 0 q 5 0 5 5 t 0 10", {{move, 0, 0}, {curve3, 5, 0}, {curve3, 5, 5}, {curve3, 5, 10}, {curve3, 5, 15}}},
        {"M 0 0 L 10 0 T 20 0", {{move, 0, 0}, {line, 10, 0}, {curve3, 10, 0}, {curve3, 20, 0}}},
        {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0",
         {{move, 0, 0}, {curve4, 0, 10}, {curve4, 10, 10}, {curve4, 10, 0},
          {curve4, 10, -10}, {curve4, 20, -10}, {curve4, 20, 0}}},
        {"M 0 0 L 5 0 s 5 5 5 0", {{move, 0, 0}, {line, 5, 0}, {curve4, 5, 0}, {curve4, 10, 5}, {curve4, 10, 0}}},
        // Without a current point the smooth forms add nothing.
        {"T 5 5 S 1 2 3 4", {}},
        // After a close the pen is back at the subpath start, with no
        // control point to reflect.
        {"M 1 1 Q 5 0 5 5 Z T 5 5", {{move, 1, 1}, {curve3, 5, 0}, {curve3, 5, 5}, {close, 0, 0},
                                     {move, 1, 1}, {curve3, 1, 1}, {curve3, 5, 5}}},
    };
    for (const path_case& c : cases) EXPECT_TRUE(same_vertices(read_d(c.d), c.expected)) << c.d;
}

// A smooth cubic reflects only a cubic's control point and a smooth
// quadratic only a quadratic's; after any other command the reflected point
// is the current point.
TEST(parse_d, smooth_curves_reflect_only_a_curve_of_their_own_degree)
{
    const path_case cases[] = {
        {"M 0 0 Q 10 0 10 10 S 20 20 20 10",
         {{move, 0, 0}, {curve3, 10, 0}, {curve3, 10, 10}, {curve4, 10, 10}, {curve4, 20, 20}, {curve4, 20, 10}}},
        {"M 0 0 q 10 0 10 10 s 10 10 10 0",
         {{move, 0, 0}, {curve3, 10, 0}, {curve3, 10, 10}, {curve4, 10, 10}, {curve4, 20, 20}, {curve4, 20, 10}}},
        {"M 0 0 C 0 10 10 10 10 0 T 20 0",
         {{move, 0, 0}, {curve4, 0, 10}, {curve4, 10, 10}, {curve4, 10, 0}, {curve3, 10, 0}, {curve3, 20, 0}}},
        {"M 0 0 C 0 10 10 10 10 0 t 10 0",
         {{move, 0, 0}, {curve4, 0, 10}, {curve4, 10, 10}, {curve4, 10, 0}, {curve3, 10, 0}, {curve3, 20, 0}}},
        // A smooth curve after one of its own kind goes on reflecting.
        {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0 S 30 10 30 0",
         {{move, 0, 0}, {curve4, 0, 10}, {curve4, 10, 10}, {curve4, 10, 0}, {curve4, 10, -10}, {curve4, 20, -10},
          {curve4, 20, 0}, {curve4, 20, 10}, {curve4, 30, 10}, {curve4, 30, 0}}},
        {"M 0 0 Q 10 0 10 10 T 10 30 T 10 50",
         {{move, 0, 0}, {curve3, 10, 0}, {curve3, 10, 10}, {curve3, 10, 20}, {curve3, 10, 30}, {curve3, 10, 40},
          {curve3, 10, 50}}},
    };
    for (const path_case& c : cases) EXPECT_TRUE(same_vertices(read_d(c.d), c.expected)) << c.d;
}

// An arc is stored as cubic curves, but it is no cubic to reflect.
TEST(parse_d, a_smooth_cubic_after_an_arc_starts_at_the_current_point)
{
    const std::vector<vertex> got = read_d("M 0 0 A 5 5 0 0 1 10 0 S 20 5 20 0");
    ASSERT_GE(got.size(), 3u);
    const std::vector<vertex> tail(got.end() - 3, got.end());
    EXPECT_TRUE(same_vertices(tail, {{curve4, 10, 0}, {curve4, 20, 5}, {curve4, 20, 0}}));
}

// Drawing programs write numbers without separators; signs and second
// points start new numbers, exponents keep theirs.
TEST(parse_d, splits_compact_numbers)
{
    const path_case cases[] = {
        {"M10-20", {{move, 10, -20}}},
        {"M1.5.5", {{move, 1.5, 0.5}}},
        {"M.5.5.5.5", {{move, 0.5, 0.5}, {line, 0.5, 0.5}}},
        {"M1.894-0.73l-1-1", {{move, 1.894, -0.73}, {line, 0.894, -1.73}}},
        {"M1e1-1E+1L2e-1.5", {{move, 10, -10}, {line, 0.2, 0.5}}},
        {"M,1,,2\t\r\nL3\n4", {{move, 1, 2}, {line, 3, 4}}},
    };
    for (const path_case& c : cases) EXPECT_TRUE(same_vertices(read_d(c.d), c.expected)) << c.d;
}

// Arc flags are single digits; compact data runs them into the numbers
// around them.
TEST(parse_d, reads_arc_flags_written_without_separators)
{
    const std::pair<const char*, const char*> same_arcs[] = {
        {"M0 0a50 50 0 1150 0", "M 0 0 a 50 50 0 1 1 50 0"},
        {"M0 0A25 25 0 0110 10", "M 0 0 A 25 25 0 0 1 10 10"},
        {"M0 0a5 5 0 00-10 0", "M 0 0 a 5 5 0 0 0 -10 0"},
        {"M0 0a1.31 1.31 0 01.699-.731", "M 0 0 a 1.31 1.31 0 0 1 .699 -.731"},
    };
    for (const auto& [compact, spaced] : same_arcs)
        EXPECT_TRUE(same_vertices(read_d(compact), read_d(spaced))) << compact;
}

TEST(parse_d, horizontal_and_vertical_lines_need_a_vertex_of_their_own_path)
{
    EXPECT_TRUE(same_vertices(read_d("H 10 V 10 h 1 v 1"), {}));

    // In the shared storage another element's path ends before this one:
    // its last point is no place to draw from.
    path_storage storage;
    path_tokenizer tokenizer;
    parse_d(tokenizer, storage, "M 5 5 L 7 8");
    const unsigned id = parse_d(tokenizer, storage, "H 10 V 10 h 1 v 1 M 1 1 H 3");
    EXPECT_TRUE(same_vertices(vertices_of(storage, id), {{move, 1, 1}, {line, 3, 1}}));
}

TEST(parse_d, appends_paths_after_one_another)
{
    path_storage storage;
    path_tokenizer tokenizer;
    unsigned first = parse_d(tokenizer, storage, "M 5 5 L 6 6");
    unsigned second = parse_d(tokenizer, storage, "m 1 1 l 1 1");
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 3u); // two vertices and the stop between the paths
    EXPECT_TRUE(same_vertices(vertices_of(storage, first), {{move, 5, 5}, {line, 6, 6}}));
    EXPECT_TRUE(same_vertices(vertices_of(storage, second), {{move, 1, 1}, {line, 2, 2}}));
}

// The ellipse with radii 20 and 10 turned by 30 degrees about the origin,
// drawn from one end of its long axis to the other.
TEST(parse_d, arcs_follow_the_turned_ellipse)
{
    const double c30 = std::cos(agg::deg2rad(30)), s30 = std::sin(agg::deg2rad(30));
    struct turned_arc {
        const char* d;
        double minor_end_v; // the end of the short axis the arc passes through
    };
    // A flag is set by exactly 1: any other number clears it.
    const turned_arc cases[] = {
        {"M -17.3205081 -10 A 20 10 30 0 1 17.3205081 10", -10},
        {"M -17.3205081 -10 a 20 10 30 1 1 34.6410162 20", -10},
        {"M -17.3205081 -10 A 20 10 30 0 0 17.3205081 10", 10},
        {"M -17.3205081 -10 A 20 10 30 0 2 17.3205081 10", 10},
        {"M -17.3205081 -10 A 20 10 30 0 -1 17.3205081 10", 10},
    };
    for (const turned_arc& c : cases) {
        const char* d = c.d;
        std::vector<vertex> arc = read_d(d);
        ASSERT_GE(arc.size(), 4u) << d;
        EXPECT_EQ(arc[0].cmd, move) << d;
        bool through_minor_end = false;
        for (std::size_t i = 1; i < arc.size(); ++i) {
            EXPECT_EQ(arc[i].cmd, curve4) << d; // joined without a new move-to
            if (i % 3 != 0) continue;           // each third vertex is on the curve
            double u = arc[i].x * c30 + arc[i].y * s30, v = -arc[i].x * s30 + arc[i].y * c30;
            EXPECT_NEAR(u * u / 400 + v * v / 100, 1.0, 1e-5) << d;
            if (std::fabs(u) < 1e-4 && std::fabs(v - c.minor_end_v) < 1e-4) through_minor_end = true;
        }
        EXPECT_NEAR(arc.back().x, 17.3205081, 1e-4) << d;
        EXPECT_NEAR(arc.back().y, 10, 1e-4) << d;
        EXPECT_TRUE(through_minor_end) << d; // the sweep flag picks this half
    }
}

TEST(parse_d, degenerate_arcs)
{
    const path_case cases[] = {
        {"M 0 0 A 0 10 0 0 1 10 10", {{move, 0, 0}, {line, 10, 10}}},      // a zero radius: a line
        {"M 0 0 a 10 -1e-31 0 0 1 10 10", {{move, 0, 0}, {line, 10, 10}}},
        {"M 5 5 A 10 10 0 0 1 5 5", {{move, 5, 5}}},                      // ends where it starts
        {"A 10 10 0 0 1 5 5", {{move, 5, 5}}},                            // no current point
    };
    for (const path_case& c : cases) EXPECT_TRUE(same_vertices(read_d(c.d), c.expected)) << c.d;
}

// Radii too small to reach the end point grow in proportion until the arc
// is half an ellipse, however small they were.
TEST(parse_d, arcs_with_short_radii_grow_to_half_an_ellipse)
{
    struct grown_arc {
        const char* d;
        double rx, ry; // the radii after growing; the centre is (50, 0)
    };
    const grown_arc cases[] = {
        {"M 0 0 A 1 1 0 0 1 100 0", 50, 50},
        {"M 0 0 a 40 40 45 1 1 100 0", 50, 50},
        {"M 0 0 A 2 1 0 0 1 100 0", 50, 25},
    };
    for (const grown_arc& c : cases) {
        std::vector<vertex> arc = read_d(c.d);
        ASSERT_EQ(arc.size(), 7u) << c.d; // two quarter curves after the move-to
        for (std::size_t i = 1; i < arc.size(); ++i) {
            EXPECT_EQ(arc[i].cmd, curve4) << c.d;
            if (i % 3 != 0) continue;
            double u = (arc[i].x - 50) / c.rx, v = arc[i].y / c.ry;
            EXPECT_NEAR(u * u + v * v, 1.0, 1e-5) << c.d;
        }
        EXPECT_NEAR(arc[3].x, 50, 1e-4) << c.d; // the sweep flag picks the upper half
        EXPECT_NEAR(arc[3].y, -c.ry, 1e-4) << c.d;
        EXPECT_NEAR(arc[6].x, 100, 1e-4) << c.d;
        EXPECT_NEAR(arc[6].y, 0, 1e-4) << c.d;
    }
}

TEST(parse_d, raises_on_bad_path_data)
{
    EXPECT_TRUE(raises<document_error>([] { read_d("M 10"); }, "parse_path: Unexpected end of path"));
    EXPECT_TRUE(raises<document_error>([] { read_d("M 0 0 L 10 10 C 1 2 3"); }, "parse_path: Unexpected end of path"));
    EXPECT_TRUE(raises<document_error>([] { read_d("M 0 0 L 10 C 1 2 3 4 5 6"); },
                                       "parse_path: Command L: bad or missing parameters"));
    EXPECT_TRUE(raises<document_error>([] { read_d("M 0 0 # 1"); }, "path_tokenizer::next : Invalid Character #"));
    EXPECT_TRUE(raises<document_error>([] { read_d("M 0 0 B 1"); }, "path_tokenizer::next : Invalid Character B"));
    // A byte above 127 is not the ASCII character below it ("\xcd" is not M,
    // "\xb1" is not 1).
    EXPECT_TRUE(raises<document_error>([] { read_d("\xcd 1 2"); }, "path_tokenizer::next : Invalid Character \xcd"));
    EXPECT_TRUE(raises<document_error>([] { read_d("M 1 2\xb1"); }, "path_tokenizer::next : Invalid Character \xb1"));
    EXPECT_TRUE(raises<document_error>([] { read_d("M 0 0 F 1 2"); }, "parse_d: Invalid Command F"));
    EXPECT_TRUE(raises<document_error>([] { read_d("M 0 0 p"); }, "parse_d: Invalid Command p"));
    EXPECT_TRUE(raises<document_error>([] { read_d("10 10"); }, std::string("parse_d: Invalid Command ")));
}

TEST(parse_d, keeps_the_vertices_read_before_an_error)
{
    path_storage storage;
    path_tokenizer tokenizer;
    EXPECT_THROW(parse_d(tokenizer, storage, "M 1 2 L 3 4 L 5"), document_error);
    EXPECT_TRUE(same_vertices(vertices_of(storage, 0), {{move, 1, 2}, {line, 3, 4}}));
}

std::vector<vertex> read_points(const char* text, bool close)
{
    path_storage storage;
    path_tokenizer tokenizer;
    return vertices_of(storage, parse_points(tokenizer, storage, text, close));
}

TEST(parse_points, reads_point_lists)
{
    EXPECT_TRUE(same_vertices(read_points("0,0 10,0 10,10", true),
                              {{move, 0, 0}, {line, 10, 0}, {line, 10, 10}, {close, 0, 0}}));
    EXPECT_TRUE(same_vertices(read_points(" 0,0 10,0 10,10 ", false), {{move, 0, 0}, {line, 10, 0}, {line, 10, 10}}));
    EXPECT_TRUE(same_vertices(read_points("0-1 2-3.5.5 1", false), {{move, 0, -1}, {line, 2, -3.5}, {line, 0.5, 1}}));
    EXPECT_TRUE(same_vertices(read_points("M1 2 L3 4", false), {{move, 1, 2}, {line, 3, 4}}));
}

TEST(parse_points, raises_on_too_few_or_odd_coordinates)
{
    EXPECT_TRUE(raises<document_error>([] { read_points("0,0 10", true); }, "parse_points: Odd number of coordinates"));
    EXPECT_TRUE(raises<document_error>([] { read_points("5", true); }, "parse_points: Too few coordinates"));
    EXPECT_TRUE(raises<document_error>([] { read_points("", false); }, "parse_points: Too few coordinates"));
    EXPECT_TRUE(raises<document_error>([] { read_points("0,0;1,1", false); },
                                       "path_tokenizer::next : Invalid Character ;"));
}

} // namespace
} // namespace dorlin
