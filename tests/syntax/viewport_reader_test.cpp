/*
 * Follows the way from attribute text to a fitting matrix: parse_view_box fills a box,
 * parse_aspect_ratio yields alignment and scaling mode, and viewport_transform combines both with
 * a viewport rectangle. The readers differ on bad text, as the first returns false and the second
 * falls back to a default.
 */
#include "syntax/viewport_reader.hpp"

#include "elements/viewport.hpp"

#include <gtest/gtest.h>

namespace dorlin {
namespace {

TEST(parse_view_box, reads_four_numbers_or_leaves_the_box_alone)
{
    view_box box;
    EXPECT_TRUE(parse_view_box("0 0 10 20", box));
    EXPECT_EQ(box.width, 10);
    EXPECT_EQ(box.height, 20);
    EXPECT_TRUE(parse_view_box(" -5,2.5 , 1e1\t4 ", box));
    EXPECT_EQ(box.x, -5);
    EXPECT_EQ(box.y, 2.5);
    EXPECT_EQ(box.width, 10);
    EXPECT_EQ(box.height, 4);
    // A wrong count of numbers, letters and a doubled comma are refused, although a single comma
    // with blanks around it was accepted above.
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "1 2 3 x", "1,,2 3 4"}) {
        view_box kept{1, 2, 3, 4};
        EXPECT_FALSE(parse_view_box(bad, kept)) << bad;
        EXPECT_EQ(kept.width, 3) << bad;
    }
}

TEST(parse_aspect_ratio, reads_alignment_and_meet_or_slice)
{
    // An unreadable second word discards the alignment too, so "xMinYMin cover" ends as mid, mid
    // and not min, min. The keywords are case-sensitive.
    const struct {
        const char* text;
        bool none;
        box_align x, y;
        bool slice;
    } cases[] = {
        {"xMinYMax", false, box_align::min, box_align::max, false},
        {"xMaxYMin slice", false, box_align::max, box_align::min, true},
        {" defer xMidYMid meet ", false, box_align::mid, box_align::mid, false},
        {"none", true, box_align::mid, box_align::mid, false},
        {"xminymin", false, box_align::mid, box_align::mid, false}, // unreadable: the default
        {"xMinYMin cover", false, box_align::mid, box_align::mid, false},
    };
    for (const auto& c : cases) {
        const aspect_ratio r = parse_aspect_ratio(c.text);
        EXPECT_EQ(r.none, c.none) << c.text;
        EXPECT_EQ(r.x, c.x) << c.text;
        EXPECT_EQ(r.y, c.y) << c.text;
        EXPECT_EQ(r.slice, c.slice) << c.text;
    }
}

// A 10 x 10 box at (5, 5) into a 20 x 10 viewport at (100, 0): meet scales
// by min(2, 1) = 1 and leaves 10 to share along x; slice scales by 2 and
// overflows y by 10; none scales x by 2 and y by 1.
TEST(viewport_transform, fits_aligns_or_stretches_the_box)
{
    const view_box box{5, 5, 10, 10};
    const viewport_rect port{100, 0, 20, 10};
    const struct {
        const char* ratio;
        double sx, sy, tx, ty;
    } cases[] = {
        {"xMinYMin meet", 1, 1, 95, -5},
        {"xMidYMid meet", 1, 1, 100, -5},
        {"xMaxYMax meet", 1, 1, 105, -5},
        {"xMinYMin slice", 2, 2, 90, -10},
        {"xMidYMid slice", 2, 2, 90, -15},
        {"xMaxYMax slice", 2, 2, 90, -20},
        {"none", 2, 1, 90, -5},
    };
    // Traced for "xMidYMid slice": the scale is 2, so tx = 100 - 5 * 2 = 90, and ty = 0 - 5 * 2 -
    // 10 / 2 = -15, with half of the overflow on each side.
    for (const auto& c : cases) {
        const agg::trans_affine m = viewport_transform(box, parse_aspect_ratio(c.ratio), port);
        EXPECT_DOUBLE_EQ(m.sx, c.sx) << c.ratio;
        EXPECT_DOUBLE_EQ(m.sy, c.sy) << c.ratio;
        EXPECT_DOUBLE_EQ(m.tx, c.tx) << c.ratio;
        EXPECT_DOUBLE_EQ(m.ty, c.ty) << c.ratio;
        EXPECT_EQ(m.shx, 0.0);
        EXPECT_EQ(m.shy, 0.0);
    }
}

} // namespace
} // namespace dorlin
