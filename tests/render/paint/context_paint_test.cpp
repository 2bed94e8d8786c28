// context-fill and context-stroke: markers paint with the fill and stroke
// of the path that places them, a use's content with those of the use; a
// server lent so lies on the lending element's box and in its user space.
// The expected colours follow from the geometry in context_paint.svg: each
// probe lies wholly inside one square or rectangle, at least a pixel from
// any gradient's step or pattern edge.
#include "paint_document.hpp"
#include "support/fonts/font_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using paint_test::blue;
using paint_test::clear;
using paint_test::drawn_document;
using paint_test::expect_pixels;
using paint_test::lime;
using paint_test::probe;
using paint_test::red;

TEST(context_paint, markers_and_uses_paint_with_what_their_context_element_lends)
{
    const probe probes[] = {
        {"a marker's context-stroke: the path's blue stroke", 35, 23, blue},
        {"a marker's context-fill: the line's lime fill, though a line fills nothing", 35, 57, lime},
        // Step at 20 + 0.4 x 80 = 52; on the marker's own box (50..70) it
        // would be at 58 and x 55.5 red.
        {"a gradient on the path's box, before its step", 50, 63, red},
        {"a gradient on the path's box, past its step", 55, 63, blue},
        {"a gradient on the path's box, far past its step", 65, 63, blue},
        // Step at user x 100, moved by the path's translate(-20) to 80;
        // without it, at 100, x 85.5 would be red.
        {"a gradient in the path's user space, before its step", 75, 13, red},
        {"a gradient in the path's user space, past its step", 85, 13, blue},
        // The use's box is x 120..160, its step at 140; on each
        // rectangle's own box 127.5 would be blue and 152.5 red.
        {"a use's gradient on the use's box: the first rectangle", 122, 70, red},
        {"a use's gradient on the use's box: the first rectangle's right", 127, 70, red},
        {"a use's gradient on the use's box: the second rectangle's left", 152, 70, blue},
        {"a use's gradient on the use's box: the second rectangle", 157, 70, blue},
        {"a use's context-stroke: its lime stroke", 180, 70, lime},
        // In the use's space the rectangles lie at y 60..80, the lower
        // half of a pattern row; on the page (y 90..110) the upper.
        {"a use's pattern in the use's space", 122, 95, blue},
        {"a use's pattern in the use's space, the second rectangle", 157, 105, blue},
        {"context-fill outside any marker or use paints nothing", 210, 20, clear},
        {"context-stroke outside any marker or use paints nothing", 201, 20, clear},
        {"a use's stroke lent to its path", 215, 70, blue},
        {"a use's fill passed on by its path to the path's marker", 225, 63, lime},
        {"a use's fill passed on, all over the marker", 235, 75, lime},
        // Step at 230 in the use's space, which translate(-100 60) moves to
        // 130; in the path's space (10 further right) it would be at 140.
        {"a use's gradient passed on to a marker, before its step", 125, 123, red},
        {"a use's gradient passed on to a marker, past its step", 135, 123, blue},
        // Moved with the square by x 10, the step would lie at 30.
        {"a use's gradient in its user space, before x moves the square", 15, 135, red},
        {"a use's gradient in its user space, past its step", 25, 135, blue},
        {"a use's gradient on its box, moved by x: before the step", 45, 135, red},
        {"a use's gradient on its box, moved by x: past the step", 55, 135, blue},
    };
    drawn_document d("context_paint.svg", 240, 160);
    expect_pixels(d, probes);
}

// Glyphs borrow as shapes do: the use's gradient lies in the use's space,
// not in the space of the text it draws (10 units further right).
TEST(context_paint, text_in_a_use_paints_with_the_uses_gradient)
{
    dorlin::testing::font_file sans("DejaVu Sans");
    FT_Load_Char(sans.face(), 0x2588, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    const FT_Glyph_Metrics& block = sans.face()->glyph->metrics;
    const double scale = 36.0 / 72.0; // the file's pixels are of a 72-unit em
    const double left = 90 + sans.pixels(double(block.horiBearingX)) * scale;
    const double right = 90 + sans.pixels(double(block.horiBearingX + block.width)) * scale;
    const int middle = int(50 - sans.pixels(double(block.horiBearingY) - double(block.height) / 2) * scale);
    // The step lies at 100; in the text's own space it would lie at 110.
    ASSERT_LT(left, 94.0);
    ASSERT_GT(right, 106.0);
    drawn_document d("text_context_paint.svg", 160, 60);
    EXPECT_EQ(d.at(95, middle), red) << "before the step";
    EXPECT_EQ(d.at(104, middle), blue) << "past the step in the use's space";
}

// A chain of uses, each lending its paint to the next (as long as a walk
// may nest): the paint of the innermost one reaches the rectangle at its
// end.
TEST(context_paint, a_long_chain_of_lending_uses_lends_the_innermost_paint)
{
    constexpr int length = 240;
    const std::string path = ::testing::TempDir() + "lending_chain.svg";
    {
        std::ofstream out(path);
        out << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
               " width='8' height='8'>\n<defs>\n";
        for (int i = 0; i < length; ++i)
            out << "<g id='g" << i << "'><use xlink:href='#g" << i + 1 << "' fill='"
                << (i + 1 < length ? "red" : "lime") << "'/></g>\n";
        out << "<rect id='g" << length << "' width='8' height='8' fill='context-fill'/>\n</defs>\n"
            << "<use xlink:href='#g0'/>\n</svg>\n";
    }
    drawn_document d(path, 8, 8);
    EXPECT_EQ(d.at(4, 4), lime);
}

} // namespace
