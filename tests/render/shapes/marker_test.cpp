// Markers drawn: small documents whose markers are squares and bars in
// whole units, with the pixels they must cover worked out by hand from
// where each vertex is, which way the path runs there, and how the marker
// is sized, moved by its reference point, turned and clipped.
#include "compile/document_compiler.hpp"
#include "document/reference_budget.hpp"
#include "support/base/pixels.hpp"
#include "support/render/drawn_document.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using dorlin::testing::blue;
using dorlin::testing::clear;
using dorlin::testing::drawn_document;
using dorlin::testing::lime;
using dorlin::testing::px;
using dorlin::testing::red;

// One pixel to look at. The 32 unit documents are drawn on 32 by 32 pixels, so pixel (x, y) covers
// x..x+1 and y..y+1 in user units: a square from 6 to 10 owns pixels 6 to 9, and pixel 10 is
// already outside it.
struct pixel {
    int x, y;
    // Compared for equality, so a pixel must lie wholly inside or outside a shape; one that an
    // edge crosses would take a blended colour. On the diagonal bar from (10, 10), pixel (13, 13)
    // spans about 4.2 to 5.7 of the bar's 6 units and fits, while (14, 14) would reach 7.1 and be
    // cut.
    px expected;
};

// A case is a whole document: each body is written to a file of its own, so ids such as 'm' and
// 'b' may recur from case to case, and a body must define each marker it means to find.
struct marker_case {
    const char* what;
    const char* body; // inside the svg element
    // The clear pixels count as much as the coloured ones: they lie where a marker wrongly turned,
    // scaled, moved or left unclipped would show.
    std::vector<pixel> pixels;
};

// Wraps the body in a 32 by 32 svg element and returns the path of the file. The stream is closed
// when the function returns, so the text is complete before the caller loads it. A file with the
// same n is overwritten.
std::string written(const marker_case& c, int n)
{
    const std::string path = ::testing::TempDir() + "marker_case_" + std::to_string(n) + ".svg";
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">\n" << c.body << "\n</svg>\n";
    return path;
}

// A bar two units thick running six units from the reference point along
// the marker's x axis: which way it points shows the marker's angle.
#define BAR_MARKER(id, orient)                                                                                      \
    "<marker id='" id "' orient='" orient "' markerUnits='userSpaceOnUse' markerWidth='10' markerHeight='10' "     \
    "overflow='visible'><rect y='-1' width='6' height='2' fill='red'/></marker>"

// Expected pixels follow from the marker's size, scale and reference point. Under stroke width 4
// the default 3 by 3 marker grows to 12 by 12, so from (6, 6) it ends at 18: (16, 16) is red and
// (18, 18) clear. A view box of 2 by 2 in an 8 by 8 marker scales by 4, so reference point (1, 1)
// lies 4 units in, the marker starts at (6, 6) for a vertex at (10, 10), and its unit square
// covers 6 to 10. For the two markers that place each other, p stands at (4, 4), q at (8, 8), and
// a second p would show at (12, 12).
const marker_case cases[] = {
    {"a marker at each vertex of a polyline: start, mid and end",
     "<marker id='s' markerUnits='userSpaceOnUse' markerWidth='4' markerHeight='4' refX='2' refY='2'>"
     "<rect width='4' height='4' fill='red'/></marker>"
     "<marker id='m' markerUnits='userSpaceOnUse' markerWidth='4' markerHeight='4' refX='2' refY='2'>"
     "<rect width='4' height='4' fill='lime'/></marker>"
     "<marker id='e' markerUnits='userSpaceOnUse' markerWidth='4' markerHeight='4' refX='2' refY='2'>"
     "<rect width='4' height='4' fill='blue'/></marker>"
     "<polyline points='6,6 16,6 16,16 26,16' fill='none' marker-start='url(#s)' marker-mid='url(#m)' "
     "marker-end='url(#e)'/>",
     {{5, 5, red}, {6, 6, red}, {15, 5, lime}, {16, 6, lime}, {15, 15, lime}, {25, 15, blue}, {26, 16, blue},
      {10, 6, clear}, {21, 16, clear}, {10, 12, clear}}},
    {"orient auto at a right-angle corner turns to the bisector, 45 degrees",
     BAR_MARKER("b", "auto") "<polyline points='2,10 10,10 10,28' fill='none' marker-mid='url(#b)'/>",
     // Along the diagonal from (10, 10), not along x.
     {{13, 13, red}, {11, 11, red}, {16, 10, clear}, {13, 10, clear}}},
    {"auto-start-reverse turns the start marker half round",
     BAR_MARKER("b", "auto-start-reverse") "<line x1='10' y1='10' x2='28' y2='10' marker-start='url(#b)'/>",
     {{6, 10, red}, {5, 9, red}, {13, 10, clear}}},
    {"orient auto at the start of a line follows the line",
     BAR_MARKER("b", "auto") "<line x1='10' y1='10' x2='28' y2='10' marker-start='url(#b)'/>",
     {{13, 10, red}, {6, 10, clear}}},
    {"orient 90deg points down whatever the path does",
     BAR_MARKER("b", "90deg") "<line x1='10' y1='10' x2='28' y2='10' marker-start='url(#b)'/>",
     {{10, 13, red}, {9, 14, red}, {13, 10, clear}}},
    {"orient 0.25turn is 90 degrees", BAR_MARKER("b", "0.25turn") "<line x1='10' y1='10' x2='28' y2='10' marker-start='url(#b)'/>",
     {{10, 13, red}, {13, 10, clear}}},
    {"orient 100grad is 90 degrees", BAR_MARKER("b", "100grad") "<line x1='10' y1='10' x2='28' y2='10' marker-start='url(#b)'/>",
     {{10, 13, red}, {13, 10, clear}}},
    {"orient 90, a bare number, is degrees", BAR_MARKER("b", "90") "<line x1='10' y1='10' x2='28' y2='10' marker-start='url(#b)'/>",
     {{10, 13, red}, {13, 10, clear}}},
    {"orient 1.5707963rad is 90 degrees",
     BAR_MARKER("b", "1.5707963rad") "<line x1='10' y1='10' x2='28' y2='10' marker-start='url(#b)'/>",
     {{10, 13, red}, {13, 10, clear}}},
    {"auto-start-reverse turns only the start marker, also where start and end share a vertex",
     BAR_MARKER("b", "auto-start-reverse") "<path d='M10 10' marker-end='url(#b)'/>"
                                           "<path d='M10 20' marker-start='url(#b)'/>",
     {{13, 10, red}, {6, 10, clear}, {6, 20, red}, {13, 20, clear}}},
    {"a curve whose last control point is its end arrives along the one before",
     BAR_MARKER("b", "auto") "<path d='M10 28 C10 20 10 10 10 10' fill='none' marker-end='url(#b)'/>",
     {{10, 6, red}, {13, 10, clear}, {10, 13, clear}}},
    {"marker properties inherit, and none turns an inherited one off",
     "<marker id='m' markerUnits='userSpaceOnUse' markerWidth='4' markerHeight='4' refX='2' refY='2'>"
     "<rect width='4' height='4' fill='red'/></marker>"
     "<g marker-start='url(#m)'><line x1='6' y1='6' x2='20' y2='6'/>"
     "<line x1='6' y1='16' x2='20' y2='16' marker-start='none'/></g>",
     {{6, 6, red}, {6, 16, clear}}},
    {"a curve whose first control point is its start leaves toward the second",
     BAR_MARKER("b", "auto") "<path d='M10 10 C10 10 10 20 20 30' fill='none' marker-start='url(#b)'/>",
     {{10, 13, red}, {13, 10, clear}}},
    {"a closed subpath's start bisects the closing segment and the first one",
     // In along (-1, -1), out along (1, 0): the bisector is -67.5 degrees.
     BAR_MARKER("b", "auto") "<polygon points='10,10 25,10 25,25' fill='none' marker-start='url(#b)'/>",
     {{11, 6, red}, {13, 10, clear}, {10, 13, clear}}},
    {"markerUnits strokeWidth scales the marker, 3 by 3 by default, by the stroke width, 4",
     "<marker id='m'><rect width='3' height='3' fill='red'/></marker>"
     "<line x1='6' y1='6' x2='30' y2='6' stroke-width='4' marker-start='url(#m)'/>",
     {{6, 6, red}, {16, 16, red}, {17, 10, red}, {18, 18, clear}, {19, 10, clear}}},
    {"markerUnits userSpaceOnUse keeps the marker's own size under stroke width 4",
     "<marker id='m' markerWidth='3' markerHeight='3' markerUnits='userSpaceOnUse'>"
     "<rect width='3' height='3' fill='red'/></marker>"
     "<line x1='6' y1='6' x2='30' y2='6' stroke-width='4' marker-start='url(#m)'/>",
     {{6, 6, red}, {8, 8, red}, {9, 9, clear}, {16, 16, clear}}},
    {"refX and refY land on the vertex",
     "<marker id='m' markerWidth='4' markerHeight='4' refX='4' refY='4' markerUnits='userSpaceOnUse'>"
     "<rect width='4' height='4' fill='red'/></marker>"
     "<line x1='10' y1='10' x2='30' y2='10' marker-start='url(#m)'/>",
     {{6, 6, red}, {9, 9, red}, {10, 10, clear}, {5, 5, clear}}},
    {"a view box shows its user space in the marker's viewport, the reference point in view-box units",
     "<marker id='m' markerWidth='8' markerHeight='8' viewBox='0 0 2 2' refX='1' refY='1' "
     "markerUnits='userSpaceOnUse'><rect width='1' height='1' fill='red'/></marker>"
     "<line x1='10' y1='10' x2='30' y2='10' marker-start='url(#m)'/>",
     {{6, 6, red}, {9, 9, red}, {7, 8, red}, {5, 5, clear}, {11, 11, clear}, {12, 8, clear}}},
    {"content outside the marker's viewport is clipped",
     "<marker id='m' markerWidth='4' markerHeight='4' markerUnits='userSpaceOnUse'>"
     "<rect x='-4' width='8' height='4' fill='red'/></marker>"
     "<line x1='10' y1='10' x2='30' y2='10' marker-start='url(#m)'/>",
     {{12, 11, red}, {7, 11, clear}}},
    {"overflow visible shows content outside the marker's viewport",
     "<marker id='m' markerWidth='4' markerHeight='4' markerUnits='userSpaceOnUse' overflow='visible'>"
     "<rect x='-4' width='8' height='4' fill='red'/></marker>"
     "<line x1='10' y1='10' x2='30' y2='10' marker-start='url(#m)'/>",
     {{12, 11, red}, {7, 11, red}}},
    {"a marker placed inside its own content draws nothing there",
     "<marker id='m' markerWidth='20' markerHeight='20' markerUnits='userSpaceOnUse'>"
     "<rect width='2' height='2' fill='red'/><path d='M4 4 L6 4' marker-start='url(#m)'/></marker>"
     "<line x1='10' y1='10' x2='30' y2='10' marker-start='url(#m)'/>",
     {{10, 10, red}, {11, 11, red}, {14, 14, clear}, {15, 15, clear}}},
    {"two markers placing each other draw each once",
     "<marker id='p' markerWidth='20' markerHeight='20' markerUnits='userSpaceOnUse'>"
     "<rect width='2' height='2' fill='red'/><path d='M4 4 L6 4' marker-start='url(#q)'/></marker>"
     "<marker id='q' markerWidth='20' markerHeight='20' markerUnits='userSpaceOnUse'>"
     "<rect width='2' height='2' fill='lime'/><path d='M4 4 L6 4' marker-start='url(#p)'/></marker>"
     "<line x1='4' y1='4' x2='30' y2='4' marker-start='url(#p)'/>",
     {{4, 4, red}, {8, 8, lime}, {12, 12, clear}}},
    {"the marker shorthand in a style sheet's class rule sets all three",
     "<style>.marked { marker: url(#m) }</style>"
     "<marker id='m' markerUnits='userSpaceOnUse' markerWidth='4' markerHeight='4' refX='2' refY='2'>"
     "<rect width='4' height='4' fill='red'/></marker>"
     "<polyline class='marked' points='6,6 16,6 16,16' fill='none'/>",
     {{6, 6, red}, {16, 6, red}, {16, 16, red}, {11, 6, clear}}},
    {"markers inherit from the marker's ancestors, not from the path",
     "<g fill='lime'><marker id='m' markerUnits='userSpaceOnUse' markerWidth='4' markerHeight='4'>"
     "<rect width='4' height='4'/></marker></g>"
     "<line x1='10' y1='10' x2='30' y2='10' fill='blue' marker-start='url(#m)'/>",
     {{11, 11, lime}}},
    {"markers stand on the paths of a pattern's content; a rect takes none",
     "<marker id='m' markerUnits='userSpaceOnUse' markerWidth='4' markerHeight='4' refX='2' refY='2'>"
     "<rect width='4' height='4' fill='red'/></marker>"
     "<pattern id='p' patternUnits='userSpaceOnUse' width='32' height='32'>"
     "<line x1='10' y1='10' x2='20' y2='10' marker-start='url(#m)'/></pattern>"
     "<rect width='32' height='32' fill='url(#p)'/>"
     "<rect x='20' y='20' width='4' height='4' fill='lime' marker-start='url(#m)'/>",
     {{10, 10, red}, {9, 9, red}, {15, 10, clear}, {21, 21, lime}, {20, 20, lime}, {19, 19, clear}}},
    {"a marker reference that finds no marker draws the path alone",
     "<rect id='r' width='1' height='1' fill='lime'/>"
     "<line x1='4' y1='10' x2='28' y2='10' stroke='blue' stroke-width='4' stroke-linecap='butt' "
     "marker-start='url(#missing)' marker-end='url(#r)'/>",
     {{4, 10, blue}, {27, 9, blue}, {16, 11, blue}, {28, 10, clear}, {16, 13, clear}, {0, 0, lime}}},
};

TEST(markers, each_document_covers_the_pixels_worked_out_for_it)
{
    // Numbers the files in table order, from marker_case_0.svg for the first case, so a failing
    // case's document can be found by its place in the table.
    int n = 0;
    for (const marker_case& c : cases) {
        drawn_document d(written(c, n++), 32, 32);
        // A mismatch doesn't end the loop: the remaining pixels and cases are still checked, and
        // the message gives the case and the pixel, since all cases share this one line.
        for (const pixel& p : c.pixels) EXPECT_EQ(d.at(p.x, p.y), p.expected) << c.what << " at " << p.x << ", " << p.y;
    }
}

// Compiles a polyline with the given number of vertices, a marker on each, and returns the size of
// the render tree. The marker shorthand covers start, mid and end, so an open line of n vertices
// asks for n placements: one start, n - 2 mids and one end.
std::size_t compiled_nodes(int vertices)
{
    // The vertex count is part of the name, so the two documents being compared don't overwrite
    // each other.
    const std::string path = ::testing::TempDir() + "marker_shared_" + std::to_string(vertices) + ".svg";
    {
        // The inner scope closes the stream, and so flushes it, before the document is loaded from
        // the same path.
        std::ofstream out(path);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">\n"
            << "<marker id='m' markerUnits='userSpaceOnUse' markerWidth='2' markerHeight='2' orient='auto'>"
            << "<rect width='2' height='2' fill='red'/><circle r='1' fill='lime'/></marker>\n"
            << "<polyline fill='none' marker='url(#m)' points='";
        // Neighbouring points always differ, because x moves on by one or wraps from 31 to 0. No
        // segment has zero length, so orient='auto' has a direction at each vertex, and the points
        // stay inside the 32 unit square.
        for (int i = 0; i < vertices; ++i) out << i % 32 << "," << (i * 7) % 32 << " ";
        out << "'/>\n</svg>\n";
    }
    dorlin::document_root root;
    root.load(path.c_str());
    return dorlin::compile_document(root)->node_count();
}

// The content is compiled once: each further vertex adds only its
// placement, a group holding one reference to the shared content.
TEST(markers, a_marker_content_is_compiled_once_and_placed_at_every_vertex)
{
    // Subtracting cancels whatever doesn't depend on the vertex count, such as the path and the
    // shared content. What is left is 45 further vertices at two nodes each, 90 in all; compiling
    // the marker's rect and circle anew for each vertex would add more. The larger count comes
    // first because the type is unsigned.
    EXPECT_EQ(compiled_nodes(50) - compiled_nodes(5), std::size_t(2 * 45));
}

// Every placement is a reference the walk follows: a path of far more
// vertices than the walk's budget places no more markers than the budget
// allows, each a group holding one reference.
TEST(markers, a_path_of_many_vertices_places_no_more_markers_than_the_budget)
{
    // Must stay above reference_budget::per_walk: with fewer vertices than that, the path would
    // run out of placements before the budget did and the lower bound below would fail.
    constexpr int vertices = 100000;
    const std::string path = ::testing::TempDir() + "marker_many_vertices.svg";
    {
        std::ofstream out(path);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">\n"
            << "<marker id='m' markerUnits='userSpaceOnUse' markerWidth='2' markerHeight='2'>"
            << "<rect width='2' height='2' fill='red'/></marker>\n<polyline fill='none' marker='url(#m)' points='";
        // Even vertices are at (4, 4) and odd ones at (20, 20), so the first two placements
        // already cover both places probed at the end, however early the budget stops the rest.
        for (int i = 0; i < vertices; ++i) out << (i % 2 ? "20,20 " : "4,4 ");
        out << "'/>\n</svg>\n";
    }
    dorlin::document_root root;
    root.load(path.c_str());
    // Kept in a variable so that both bounds are checked against the same compilation.
    const std::unique_ptr<dorlin::render_tree> tree = dorlin::compile_document(root);
    // Two nodes for each placement the budget allows, with 16 to spare for nodes that belong to no
    // placement, such as the marker's content.
    EXPECT_LE(tree->node_count(), std::size_t(2 * dorlin::reference_budget::per_walk + 16));
    // The lower bound shows that the budget is what stopped the placing: a compiler that dropped
    // the markers altogether would pass the upper bound alone.
    EXPECT_GE(tree->node_count(), std::size_t(2 * dorlin::reference_budget::per_walk));
    // Drawn from the file again, apart from the tree counted above. The 2 by 2 markers cover 4 to
    // 6 and 20 to 22 on both axes, so (5, 5) and (21, 21) are their last pixels.
    drawn_document d(path, 32, 32);
    EXPECT_EQ(d.at(5, 5), red);
    EXPECT_EQ(d.at(21, 21), red);
}

// Markers whose content places the next marker twice double at every
// level: thirty levels would be a billion placements. The walk's budget
// stops them after its share; what it placed first still draws.
TEST(markers, markers_that_place_markers_twice_at_every_level_stop_at_the_budget)
{
    // The number of doublings. The markers run from m0 to m30, one more than this; m0 is placed
    // once, m1 would be placed twice, m2 four times and m10 1024 times.
    constexpr int levels = 30;
    const std::string path = ::testing::TempDir() + "marker_fan.svg";
    {
        std::ofstream out(path);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">\n";
        for (int i = 0; i <= levels; ++i) {
            // Each level may start one unit further right and down than the one holding it, so
            // deeper squares leave the default 3 by 3 viewport; overflow='visible' keeps them from
            // being clipped there.
            out << "<marker id='m" << i << "' markerUnits='userSpaceOnUse' overflow='visible'>"
                << "<rect width='2' height='2' fill='red'/>";
            // The path has two vertices, and its start and end each place the next marker: that is
            // the doubling. The last marker gets no path, so the chain ends in a plain square and
            // no reference goes unresolved.
            if (i < levels)
                out << "<path d='M0 0 L1 1' marker-start='url(#m" << i + 1 << ")' marker-end='url(#m" << i + 1
                    << ")'/>";
            out << "</marker>\n";
        }
        out << "<line x1='10' y1='10' x2='20' y2='10' marker-start='url(#m0)'/>\n</svg>\n";
    }
    dorlin::document_root root;
    root.load(path.c_str());
    // Deliberately loose: nested content costs more than two nodes a placement, so the exact
    // figure isn't pinned down. What counts is that the tree stays within a small multiple of the
    // budget instead of growing with 2^30.
    EXPECT_LT(dorlin::compile_document(root)->node_count(), std::size_t(16 * dorlin::reference_budget::per_walk));
    drawn_document d(path, 32, 32);
    // The square of m0 itself covers 10 to 12, so this pixel is red as soon as the first placement
    // is drawn.
    EXPECT_EQ(d.at(10, 10), red);
    // Placements are offset by (0, 0) or (1, 1) and never turned, so nothing can land above or
    // left of (10, 10), at whatever depth the budget cuts in.
    EXPECT_EQ(d.at(5, 5), clear);
}

} // namespace
