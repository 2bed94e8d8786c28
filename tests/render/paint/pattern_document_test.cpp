// Patterns drawn from small documents at one pixel per user unit. Each
// pattern's content sits on whole pixels, so its image holds exact colours
// and the tiled pixels are either the content's colour or untouched.
#include "compile/compiled_patterns.hpp"
#include "compile/paint_placement.hpp"
#include "document/elements/structure/element.hpp"
#include "paint_document.hpp"
#include "document/elements/paint/pattern_element.hpp"
#include "document/reference_budget.hpp"
#include "support/base/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

using namespace dorlin;
using paint_test::drawn_document;
using paint_test::expect_pixels;
using paint_test::clear;
using paint_test::lime;
using paint_test::probe;
using paint_test::px;

constexpr px red{255, 0, 0, 255};
constexpr px blue{0, 0, 255, 255};
const std::string nothing(32, '.');

TEST(pattern, content_repeats_with_the_tile_period_at_its_own_place)
{
    drawn_document d("pattern.svg", 32, 80);
    struct row {
        const char* what;
        int y;
        px colour;
        std::string expected;
    };
    const std::string grid = "##..##..##..##..................";
    const row rows[] = {
        {"content at the tile's origin", 0, red, grid},
        {"second row of the tile", 1, red, grid},
        {"outside the content", 2, red, nothing},
        {"the next tile down", 4, red, grid},
        {"content at x 2 stays at x 2 of every tile", 8, red, "..##..##..##..##................"},
        {"a tile at x 1 moves the content with it", 16, red, ".##..##..##..##................."},
        {"drawn at opacity 0.5", 24, {127, 0, 0, 128}, grid},
        {"then at 1: the alphas as rendered", 28, red, grid},
        {"a pattern without content paints with the one it names", 32, red, grid},
        {"a repeat period that rounds to 0 draws nothing", 36, red, nothing},
        {"content painted with its own pattern is left out", 40, blue, "..##..##..##..##................"},
        {"content larger than the tile is cut at the tile", 44, red, std::string(16, '#') + std::string(16, '.')},
        // White at alpha 128 renders as 127 and is divided back to 253:
        // the tile hands out straight colours, which blend to 126.
        {"translucent content keeps its colour", 48, {126, 126, 126, 128}, std::string(16, '#') + std::string(16, '.')},
        {"content of its own wins over the referenced content", 52, blue, grid},
        {"the borrowed image at opacity 0.5", 56, {127, 0, 0, 128}, grid},
        {"then its owner at 1: the alphas as rendered", 60, red, grid},
        {"box units for tile and content: half a tile of red", 64, red, "####....####...................."},
        {"... down to the tile's middle", 67, red, "####....####...................."},
        {"... and not below", 68, red, nothing},
        {"a pattern outside defs draws no content in place", 1, {0, 255, 0, 255}, grid.substr(0, 20) + std::string(12, '.')},
    };
    for (const row& r : rows) {
        std::string got = d.row(r.y, r.colour);
        // The in-place check only looks for lime: the grid's red reads '?'.
        if (r.colour.g == 255) for (char& c : got) c = c == '?' ? '#' : c;
        EXPECT_EQ(got, r.expected) << r.what;
    }
    EXPECT_FALSE(d.by_id<pattern_element>("loop_a").prepared());
}

TEST(pattern, box_units_tiles_empty_tiles_and_box_content_scale)
{
    drawn_document d("pattern.svg", 32, 80);
    auto& box = d.by_id<pattern_element>("box_tile");
    const agg::rect_d box_tile = pattern_tile(box, server_placement{true, agg::rect_d(10, 20, 210, 120)}).tile;
    EXPECT_DOUBLE_EQ(box_tile.x1, 10);
    EXPECT_DOUBLE_EQ(box_tile.y1, 20);
    EXPECT_DOUBLE_EQ(box_tile.x2, 110);
    EXPECT_DOUBLE_EQ(box_tile.y2, 70);

    auto& zero = d.by_id<pattern_element>("zero");
    const agg::rect_d zero_tile = pattern_tile(zero, server_placement{}).tile;
    EXPECT_DOUBLE_EQ(zero_tile.x1, 3);
    EXPECT_DOUBLE_EQ(zero_tile.y1, 4);
    EXPECT_DOUBLE_EQ(zero_tile.x2, 2);
    EXPECT_DOUBLE_EQ(zero_tile.y2, 3);
}

TEST(pattern, its_own_tile_attributes_win_over_the_referenced_ones)
{
    drawn_document d("pattern.svg", 32, 80);
    // It refers to a 10 x 10 tile and sets 4 x 4 itself.
    auto& takes = d.by_id<pattern_element>("takes_tile");
    const agg::rect_d takes_tile = pattern_tile(takes, server_placement{}).tile;
    EXPECT_DOUBLE_EQ(takes_tile.x2, 4);
    EXPECT_DOUBLE_EQ(takes_tile.y2, 4);
    auto& keeps = d.by_id<pattern_element>("keeps_tile");
    const agg::rect_d keeps_tile = pattern_tile(keeps, server_placement{}).tile;
    EXPECT_DOUBLE_EQ(keeps_tile.x2, 4);
    EXPECT_DOUBLE_EQ(keeps_tile.y2, 4);
}

TEST(pattern, content_is_inherited_as_the_same_compiled_content)
{
    drawn_document d("pattern.svg", 32, 80);
    const auto& grid = d.by_id<pattern_element>("grid");
    const auto& borrows = d.by_id<pattern_element>("borrows");
    const auto* patterns = dynamic_cast<const compiled_patterns*>(d.root().patterns());
    ASSERT_NE(patterns, nullptr);
    ASSERT_NE(patterns->content_of(grid), nullptr);
    EXPECT_EQ(patterns->content_of(borrows), patterns->content_of(grid));
}

// A pattern's content is compiled as the pass after loading reaches the
// pattern: a server defined before it paints in the content, one defined
// after it is not prepared yet, so the content paints its fallback colour.
TEST(pattern, content_sees_the_servers_prepared_before_the_pattern)
{
    drawn_document d("pattern_order.svg", 8, 8);
    const paint_test::probe probes[] = {
        {"a gradient defined earlier paints the content", 1, 1, blue},
        {"... in every tile", 6, 3, blue},
        {"a gradient defined later leaves the content its fallback", 1, 5, paint_test::lime},
        {"... in every tile", 6, 7, paint_test::lime},
    };
    paint_test::expect_pixels(d, probes);
}

// Measuring and compiling a pattern's content is part of the pass after
// loading, and takes the references it follows from that pass's budget:
// after a content that follows the whole budget, the next pattern's content
// can't reach the rectangle it uses, has no bounds, and its user paints the
// fallback colour.
TEST(pattern, contents_follow_references_within_the_budget_of_the_load)
{
    const dorlin::test::scratch_folder scratch(::testing::TempDir());
    struct spend {
        const char* what;
        int uses;
        px expected;
    };
    const spend cases[] = {
        {"a content that follows nothing leaves the budget whole", 0, paint_test::lime},
        {"one that follows the whole budget leaves nothing", reference_budget::per_walk, red},
    };
    for (const spend& c : cases) {
        const std::string path = scratch.file("spend_" + std::to_string(c.uses) + ".svg");
        {
            std::ofstream out(path);
            out << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                   " width='8' height='8'><defs><rect id='r' width='4' height='4' fill='lime'/>"
                   "<pattern id='spends' patternUnits='userSpaceOnUse' width='4' height='4'>";
            for (int i = 0; i < c.uses; ++i) out << "<use xlink:href='#r'/>";
            out << "<rect width='1' height='1'/></pattern>"
                   "<pattern id='late' patternUnits='userSpaceOnUse' width='4' height='4'>"
                   "<use xlink:href='#r'/></pattern></defs>"
                   "<rect width='8' height='8' fill='url(#late) red'/></svg>";
        }
        drawn_document d(path, 8, 8);
        EXPECT_EQ(d.at(1, 1), c.expected) << c.what;
        EXPECT_EQ(d.at(6, 6), c.expected) << c.what;
    }
}

// Drawn 16 device pixels per user unit, as on a fine level: the cell is
// drawn at that resolution, so its edges are as sharp as a shape's. The
// tile's 4 units are 64 pixels, red on 0 .. 32 and blue on 32 .. 64.
TEST(pattern, cells_are_drawn_at_the_device_resolution)
{
    drawn_document d("pattern_cells.svg", 128, 32, agg::trans_affine_scaling(16));
    const paint_test::probe probes[] = {
        {"the last pixel of the red half", 31, 8, red},
        {"the first pixel of the blue half", 32, 8, blue},
        {"the last pixel of the cell", 63, 8, blue},
        {"the first pixel of the next cell", 64, 8, red},
        {"the first pixel of the first cell", 0, 0, red},
        {"the last row of the shape", 127, 31, blue},
    };
    paint_test::expect_pixels(d, probes);
}

// A view box fits the content into the 8 x 4 tile by the aspect ratio: the
// unit square becomes a 4 x 4 square, placed by the alignment.
TEST(pattern, a_view_box_fits_the_content_into_the_tile)
{
    drawn_document d("pattern_cells.svg", 32, 40);
    struct row {
        const char* what;
        int y;
        std::string expected;
    };
    const row rows[] = {
        {"xMidYMid meet by default: in the middle", 5, "..####....####.." + std::string(16, '.')},
        {"xMinYMin: at the start", 9, "####....####...." + std::string(16, '.')},
        {"xMaxYMax meet: at the end", 13, "....####....####" + std::string(16, '.')},
        {"none: stretched over the tile", 17, std::string(16, '#') + std::string(16, '.')},
        // Slice scales by 8: the top quarter of the square is 2 units high.
        {"slice from the top: the first row", 20, std::string(16, '#') + std::string(16, '.')},
        {"... the second", 21, std::string(16, '#') + std::string(16, '.')},
        {"... and nothing below", 22, std::string(32, '.')},
        {"a view box of no width shows nothing", 25, std::string(32, '.')},
        {"view box and alignment are inherited", 29, "####....####...." + std::string(16, '.')},
    };
    for (const row& r : rows) EXPECT_EQ(d.row(r.y, red), r.expected) << r.what;
}

// Cells join without seams: squares that fill their cells, repeated over
// white, leave no pixel lighter than the squares, at scales where a cell
// is a whole number of pixels and where it is not (12.8 and 3.7 pixels,
// so that cell edges fall inside pixels).
TEST(pattern, cells_join_without_seams_at_every_scale)
{
    for (const double scale : {1.0, 1.28, 0.37}) {
        drawn_document d("pattern_seams.svg", unsigned(50 * scale), unsigned(50 * scale),
                         agg::trans_affine_scaling(scale));
        int lighter = 0;
        for (int y = 0; y < int(50 * scale); ++y)
            for (int x = 0; x < int(50 * scale); ++x) lighter += d.at(x, y) != (px{0, 0, 0, 255});
        EXPECT_EQ(lighter, 0) << "pixels other than black at scale " << scale;
    }
}

// Two squares that abut inside a cell and at its edges: where the shared
// edge is a cell edge, the cells join without a seam at every scale, as
// squares filling their cells do. Where it lies inside the cell and inside
// a pixel, each square's anti-aliased edge is laid over the other's, as for
// the same two squares drawn outside a pattern, and that pixel (with its
// neighbours, as the cell's image is resampled) may be lighter.
TEST(pattern, squares_abutting_at_the_cell_edges_join_without_seams)
{
    for (const double scale : {1.0, 1.28, 0.37}) {
        drawn_document d("pattern_halves.svg", unsigned(50 * scale), unsigned(50 * scale),
                         agg::trans_affine_scaling(scale));
        int lighter = 0;
        for (int x = 0; x < int(50 * scale); ++x) {
            // Columns more than a pixel from every inner shared edge.
            bool near_inner = false;
            for (int k = 0; k < 5; ++k) near_inner = near_inner || std::fabs((x + 0.5) - (10 * k + 5) * scale) < 1.5;
            if (near_inner) continue;
            for (int y = 0; y < int(50 * scale); ++y) lighter += d.at(x, y) != (px{0, 0, 0, 255});
        }
        EXPECT_EQ(lighter, 0) << "pixels other than black away from the inner edges at scale " << scale;
    }
}

// A pattern takes each attribute it doesn't set, and its content, from the
// one it names (cells 40 wide here, lime in their first 10); invalid units
// fall back to their defaults (a tile of half the 50 x 20 box, content in
// user space: lime in the first 10 of each 25); the pattern transform
// applies inside the element's own (lime from 5 past each 10 of the
// element's space, which starts at x = 50).
TEST(pattern, inherits_by_attribute_falls_back_from_bad_units_and_nests_its_transform)
{
    drawn_document d("pattern_rules.svg", 100, 40);
    const probe probes[] = {
        {"the inherited content in the first cell", 5, 5, lime},
        {"the own width: no cell at 20", 25, 5, clear},
        {"the next cell at 40", 45, 5, lime},
        {"bad units: a tile of half the box", 5, 30, lime},
        {"... its content in user space", 15, 30, clear},
        {"... the next tile at 25", 30, 30, lime},
        {"the pattern transform inside the element's", 57, 30, lime},
        {"... not before 5 into the cell", 52, 30, clear},
        {"... the next cell", 67, 30, lime},
        {"... and its gap", 62, 30, clear},
    };
    expect_pixels(d, probes);
}

} // namespace
