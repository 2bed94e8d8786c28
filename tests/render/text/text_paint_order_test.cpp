// paint-order on text: glyphs paint their fill and stroke in the order
// given, and in an order other than the normal one the text paints as one
// shape (every glyph's stroke, then every glyph's fill). Each row of
// paint_order.svg is two full blocks (U+2588) of DejaVu Sans at 36 units,
// filled lime and stroked red 6 wide; the probes are placed from the
// block's box and advance read from the font file.
#include "support/base/pixels.hpp"
#include "support/compile/text_probe.hpp"
#include "support/fonts/font_file.hpp"
#include "support/render/drawn_document.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

TEST(text_paint_order, the_fill_and_stroke_of_glyphs_paint_in_the_order_given)
{
    font_file sans("DejaVu Sans");
    FT_Load_Char(sans.face(), 0x2588, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    const FT_Glyph_Metrics& block = sans.face()->glyph->metrics;
    const double scale = 36.0 / 72.0; // the file's pixels are of a 72-unit em
    const double left = 10 + sans.pixels(double(block.horiBearingX)) * scale;
    const double right = 10 + sans.pixels(double(block.horiBearingX + block.width)) * scale;
    const double second_left = 10 + sans.pixels(double(block.horiAdvance + block.horiBearingX)) * scale;
    // Half way between its top and its bottom, y downward.
    const double middle = -sans.pixels(double(block.horiBearingY) - double(block.height) / 2) * scale;
    // The blocks meet, so the second one's stroke reaches into the first.
    ASSERT_LT(std::fabs(second_left - right), 1.0);

    const struct {
        const char* what;
        int baseline;
        px inner_left;  // inside the first block, in its stroke's inner half
        px inner_right; // inside the first block, in both blocks' strokes
    } rows[] = {
        {"normal: each glyph filled, then stroked", 50, red, red},
        {"stroke: every stroke, then every fill", 110, lime, lime},
        {"stroke, inherited from a group", 170, lime, lime},
    };
    drawn_document d(text_fixture("paint_order.svg"), 120, 200);
    for (const auto& row : rows) {
        const int y = int(row.baseline + middle);
        EXPECT_EQ(d.at(int(left) + 1, y), row.inner_left) << row.what;
        EXPECT_EQ(d.at(int(right) - 2, y), row.inner_right) << row.what;
        EXPECT_EQ(d.at(int(left) - 2, y), red) << row.what << ": the stroke alone";
    }
}

} // namespace
