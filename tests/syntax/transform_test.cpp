/*
 * Checks the two readers that turn transform text into affine matrices. parse_transfrom reads the
 * transform list and raises document_error on bad text; read_css_transform reads the CSS form with
 * units, returns false on bad text and leaves its result alone. Given a box_transform, the CSS
 * reader also takes percentages in translations, and in_box later resolves them against a width
 * and height. Most tests compare the six matrix entries with values worked out by hand, and the
 * last one holds both readers to equal results.
 */
#include "syntax/transform_reader.hpp"

#include "support/base/raises.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace dorlin {
namespace {

using testing::raises;

// The six entries stand in the order in which matrix() writes them, so x becomes sx * x + shx * y
// + tx and y becomes shy * x + sy * y + ty. Swapping shy and shx in a row would turn a rotation
// the other way.
struct matrix_case {
    const char* text;
    double sx, shy, shx, sy, tx, ty;
};

// Compares entry by entry, so a failure names the text and shows which entry is off. The caller
// chooses the tolerance to suit how exactly its expected numbers are written.
void expect_matrix(const agg::trans_affine& m, const matrix_case& c, double tolerance)
{
    EXPECT_NEAR(m.sx, c.sx, tolerance) << c.text;
    EXPECT_NEAR(m.shy, c.shy, tolerance) << c.text;
    EXPECT_NEAR(m.shx, c.shx, tolerance) << c.text;
    EXPECT_NEAR(m.sy, c.sy, tolerance) << c.text;
    EXPECT_NEAR(m.tx, c.tx, tolerance) << c.text;
    EXPECT_NEAR(m.ty, c.ty, tolerance) << c.text;
}

TEST(parse_transfrom, reads_each_function)
{
    // Missing arguments have defaults that differ by function: translate(10) leaves y at 0, while
    // scale(2) uses 2 for both axes. With no argument at all, translate, scale and skewX give the
    // identity. As names match by prefix, scaleX(2) scales y as well.
    const matrix_case cases[] = {
        {"translate(10)", 1, 0, 0, 1, 10, 0},
        {"translate(10,20)", 1, 0, 0, 1, 10, 20},
        {"translate(10 20)", 1, 0, 0, 1, 10, 20},
        {"translate (1.5e1, -2)", 1, 0, 0, 1, 15, -2},
        {"translate(10-20)", 1, 0, 0, 1, 10, 0}, // one argument: a run is one number
        {"translate(-,5)", 1, 0, 0, 1, 0, 5},    // a lone sign is 0
        {"translate()", 1, 0, 0, 1, 0, 0},
        {"scale(2)", 2, 0, 0, 2, 0, 0},
        {"scale(2,3)", 2, 0, 0, 3, 0, 0},
        {"scale()", 1, 0, 0, 1, 0, 0},
        {"scaleX(2)", 2, 0, 0, 2, 0, 0},         // names are prefixes
        {"matrix(1,2,3,4,5,6)", 1, 2, 3, 4, 5, 6},
        {"skewX(45)", 1, 0, 1, 1, 0, 0},
        {"skewY(45)", 1, 1, 0, 1, 0, 0},
        {"skewX()", 1, 0, 0, 1, 0, 0},
    };
    for (const matrix_case& c : cases) expect_matrix(parse_transfrom(c.text), c, 1e-12);
}

TEST(parse_transfrom, rotates_by_degrees_in_double_precision)
{
    agg::trans_affine m = parse_transfrom("rotate(90)");
    // Repeats the conversion to radians as two products, the last factor being 1/180, because the
    // checks below ask for equal bits. Another order of operations could round differently.
    double c = std::cos(90.0 * 3.141592653589793 * 0.005555555555555556);
    EXPECT_EQ(m.sx, c);
    EXPECT_EQ(m.sy, c);
    EXPECT_EQ(m.shy, 1.0);
    EXPECT_EQ(m.shx, -1.0);
    // The cosine of the double nearest to a quarter turn is tiny but positive. With pi rounded to
    // single precision it would be about -4e-8 and fail here.
    EXPECT_GT(c, 0.0); // about 6e-17, not 0
    EXPECT_LT(c, 1e-16);

    // With three arguments the last two are the centre of the turn: (10, 10) stays where it is,
    // and (20, 10), ten to its right, moves to (10, 20).
    agg::trans_affine about = parse_transfrom("rotate(90, 10, 10)");
    double x = 10, y = 10;
    about.transform(&x, &y);
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 10, 1e-12);
    x = 20, y = 10;
    about.transform(&x, &y);
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 20, 1e-12);
}

TEST(parse_transform_args, reads_up_to_the_closing_parenthesis)
{
    double numbers[3] = {};
    int count = -1;
    // The result, 18, is the offset of the closing parenthesis itself, not of the character after
    // it, so a caller that goes on to scale(3) still has to step over it. The name and the opening
    // parenthesis are skipped by the call.
    EXPECT_EQ(parse_transform_args("rotate( 1e1,-2 .5 ) scale(3)", numbers, 3, count), 18u);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(numbers[0], 10.0);
    EXPECT_EQ(numbers[1], -2.0);
    EXPECT_EQ(numbers[2], 0.5);
}

TEST(parse_transfrom, matrix_equals_the_translate_it_spells)
{
    EXPECT_TRUE(parse_transfrom("matrix(1,0,0,1,5,6)") == parse_transfrom("translate(5,6)"));
}

// The rightmost function of a list applies to a point first.
TEST(parse_transfrom, composes_a_list_in_the_order_written)
{
    const char* lists[] = {
        "translate(50,50) scale(4)",
        "translate(50,50),scale(4)",
        " \t translate(50,50) ,\n scale(4) ",
        "translate(50,50)scale(4)",
    };
    for (const char* list : lists) {
        // The point (1, 2) is scaled to (4, 8) first and then moved to (54, 58). In the other
        // order it would end at (204, 208).
        double x = 1, y = 2;
        parse_transfrom(list).transform(&x, &y);
        EXPECT_DOUBLE_EQ(x, 54) << list;
        EXPECT_DOUBLE_EQ(y, 58) << list;
    }
    double x = 0, y = 0;
    // The origin moves to (10, 0) and is then turned to (0, 10); turning first would leave it at
    // (10, 0).
    parse_transfrom("rotate(90) translate(10)").transform(&x, &y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 10, 1e-12);
}

// Writers emit transform="" for elements they never moved.
TEST(parse_transfrom, reads_an_empty_or_blank_list_as_the_identity)
{
    for (const char* text : {"", " ", " \t\r\n "}) EXPECT_TRUE(parse_transfrom(text) == agg::trans_affine()) << '"' << text << '"';
}

TEST(parse_transfrom, raises_on_text_that_is_not_a_transform_list)
{
    struct error_case {
        const char* text;
        const char* message;
    };
    // The message shows which stage refused the text. An unknown name or a misplaced comma quotes
    // the whole text, not just the rest. Too many arguments stop parse_transform_args before the
    // function sees them, whereas a count that fits but is wrong, such as two for rotate, is
    // refused by the function's own reader.
    const error_case cases[] = {
        {"foo(1)", "parse_transfrom: cannot parse expression 'foo(1)'"},
        {"translate(1) foo(2)", "parse_transfrom: cannot parse expression 'translate(1) foo(2)'"},
        {"translate(1),", "parse_transfrom: cannot parse expression 'translate(1),'"},
        {"translate(1),,scale(2)", "parse_transfrom: cannot parse expression 'translate(1),,scale(2)'"},
        {"matrix(1,2,3)", "parse_matrix: Invalid number of arguments"},
        {"rotate(1,2)", "parse_rotate: Invalid number of arguments"},
        {"rotate()", "parse_rotate: Invalid number of arguments"},
        {"scale(1,2,3)", "parse_transform_args: Too many arguments"},
        {"skewY(1 2)", "parse_transform_args: Too many arguments"},
        {"translate(5", "parse_transform_args: Invalid syntax"},
        {"translate 5)", "parse_transform_args: Invalid syntax"},
        {"scale(2) rotate(45", "parse_transform_args: Invalid syntax"},
    };
    for (const error_case& c : cases)
        EXPECT_TRUE(raises<document_error>([&] { parse_transfrom(c.text); }, c.message)) << c.text;
}

// CSS transforms by hand: rotate(t) is (cos t, sin t, -sin t, cos t, 0, 0),
// skew(x, y) is (1, tan y, tan x, 1, 0, 0), and in a list the rightmost
// function applies to a point first. At a font size of 10, 2em is 20; 1in
// is 90 user units, 1cm 35.43307 and 1mm (four Q) 3.543307.
TEST(read_css_transform, reads_each_function_with_its_units)
{
    const matrix_case cases[] = {
        {"none", 1, 0, 0, 1, 0, 0},
        {" NONE ", 1, 0, 0, 1, 0, 0},
        {"translate(10px, 20px)", 1, 0, 0, 1, 10, 20},
        {"translate(10)", 1, 0, 0, 1, 10, 0},
        {"translate(1in)", 1, 0, 0, 1, 90, 0},
        {"translate(2em, 1cm)", 1, 0, 0, 1, 20, 35.43307},
        {"translate( 1MM ,0 )", 1, 0, 0, 1, 3.543307, 0},
        {"translate(4Q)", 1, 0, 0, 1, 3.543307, 0},
        {"translate(4q)", 1, 0, 0, 1, 3.543307, 0},
        {"translateX(5px)", 1, 0, 0, 1, 5, 0},
        {"translateY(5px)", 1, 0, 0, 1, 0, 5},
        {"scale(2)", 2, 0, 0, 2, 0, 0},
        {"scale(2, 3)", 2, 0, 0, 3, 0, 0},
        {"scaleX(2)", 2, 0, 0, 1, 0, 0},
        {"scaleY(3)", 1, 0, 0, 3, 0, 0},
        {"rotate(90deg)", 0, 1, -1, 0, 0, 0},
        {"rotate(0.25turn)", 0, 1, -1, 0, 0, 0},
        {"rotate(100grad)", 0, 1, -1, 0, 0, 0},
        {"rotate(1.5707963267948966rad)", 0, 1, -1, 0, 0, 0},
        {"Rotate(90DEG)", 0, 1, -1, 0, 0, 0},
        {"rotate(-0.5turn)", -1, 0, 0, -1, 0, 0},
        {"rotate(0)", 1, 0, 0, 1, 0, 0},
        {"skew(45deg)", 1, 0, 1, 1, 0, 0},
        {"skew(45deg, -45deg)", 1, -1, 1, 1, 0, 0},
        {"skewX(45deg)", 1, 0, 1, 1, 0, 0},
        {"skewY(0.125turn)", 1, 1, 0, 1, 0, 0},
        {"matrix(1, 2, 3, 4, 5, 6)", 1, 2, 3, 4, 5, 6},
        {"translate(10px, 0) scale(2)", 2, 0, 0, 2, 10, 0},
        {"scale(2) translate(10px)", 2, 0, 0, 2, 20, 0},
        {"rotate(90deg)translate(10px)", 0, 1, -1, 0, 0, 10},
    };
    length_basis basis;
    basis.font_size = 10.0;
    for (const matrix_case& c : cases) {
        agg::trans_affine m;
        EXPECT_TRUE(read_css_transform(c.text, basis, m)) << c.text;
        // The expected centimetres and millimetres are rounded to seven digits: 90 / 2.54 is
        // 35.4330709, about 9e-7 away from 35.43307, so a much tighter tolerance would fail.
        expect_matrix(m, c, 1e-6);
    }
}

TEST(read_css_transform, refuses_what_is_not_a_css_transform)
{
    // Several of these are fine in a transform list but not here: blank text, a centre given to
    // rotate, arguments separated by a blank and a comma between functions. A number too large for
    // a double, 1e999, is refused too.
    const char* texts[] = {
        "", " ", "none none", "foo(1)", "rotate (45deg)", "rotate(45deg", "rotate(45deg, 10, 20)",
        "translate(10 20)", "translate(50%)", "translate(1px,)", "translate()", "translate(1px) , scale(2)",
        "rotate(1foo)", "scale(2px)", "matrix(1, 2, 3, 4, 5)", "translateX(1px, 2px)", "translate(calc(1px))",
        "scale(1e999)", "translate(3pxx)", "translate(5inch)", "translate(5m)", "translate(5mx)",
    };
    // A matrix other than the identity shows that a refused text neither resets the result nor
    // leaves part of a list in it.
    const agg::trans_affine kept = agg::trans_affine_translation(7, 8);
    for (const char* text : texts) {
        agg::trans_affine m = kept;
        EXPECT_FALSE(read_css_transform(text, length_basis(), m)) << '"' << text << '"';
        EXPECT_TRUE(m == kept) << text;
    }
}

// Percentages of translations, worked by hand in a box of 200 x 100: a
// width percentage moves along x by that share of 200, a height one along
// y by that share of 100, each turned and scaled by the functions written
// before it and untouched by those after it. In a box of no size only
// the lengths move.
TEST(read_css_transform, reads_percentages_of_the_box_in_translations)
{
    // Each row holds the matrix in the 200 x 100 box, then the translation left in a box of no
    // size. For "translate(50%, 50%) translate(-25%, 10px)" x is 100 - 50 = 50 and y is 50 + 10 =
    // 60; without a size only the 10px remains.
    const struct {
        matrix_case in_box;
        double empty_tx, empty_ty;
    } cases[] = {
        {{"translate(50%)", 1, 0, 0, 1, 100, 0}, 0, 0},
        {{"translate(10px, 25%)", 1, 0, 0, 1, 10, 25}, 10, 0},
        {{"translateX(-10%)", 1, 0, 0, 1, -20, 0}, 0, 0},
        {{" translatey( 100% ) ", 1, 0, 0, 1, 0, 100}, 0, 0},
        {{"translate(0%)", 1, 0, 0, 1, 0, 0}, 0, 0},
        {{"scale(2) translate(50%, 50%)", 2, 0, 0, 2, 200, 100}, 0, 0},
        {{"translate(50%) scale(2)", 2, 0, 0, 2, 100, 0}, 0, 0},
        {{"rotate(90deg) translate(10%)", 0, 1, -1, 0, 0, 20}, 0, 0},
        {{"translate(50%, 50%) translate(-25%, 10px)", 1, 0, 0, 1, 50, 60}, 0, 10},
    };
    for (const auto& c : cases) {
        box_transform m;
        ASSERT_TRUE(read_css_transform(c.in_box.text, length_basis(), m)) << c.in_box.text;
        // Set by the presence of a percentage, not by its amount: translate(0%) counts as well.
        EXPECT_TRUE(m.of_box) << c.in_box.text;
        expect_matrix(m.in_box(200, 100), c.in_box, 1e-12);
        const agg::trans_affine empty = m.in_box(0, 0);
        EXPECT_NEAR(empty.tx, c.empty_tx, 1e-12) << c.in_box.text;
        EXPECT_NEAR(empty.ty, c.empty_ty, 1e-12) << c.in_box.text;
        // Where no box is known a percentage is unreadable.
        agg::trans_affine plain;
        // Passing a plain matrix picks the form of the reader that has nowhere to keep a share of
        // the box, so the same text is refused.
        EXPECT_FALSE(read_css_transform(c.in_box.text, length_basis(), plain)) << c.in_box.text;
    }
    // A percentage is read only as an argument of a translation, with the sign directly after its
    // number and nothing behind it. The limits on argument count and number size hold as for
    // lengths.
    for (const char* text : {"scale(50%)", "rotate(50%)", "skew(10%)", "translate(50 %)", "translate(%)",
                             "translate(50%%)", "translate(1e999%)", "matrix(1, 0, 0, 1, 50%, 0)",
                             "translate(10px, 20%, 5%)", "translateX(50%px)"}) {
        box_transform m;
        EXPECT_FALSE(read_css_transform(text, length_basis(), m)) << text;
    }
    // Without percentages the box enters into nothing.
    box_transform m;
    ASSERT_TRUE(read_css_transform("translate(10px) rotate(30deg)", length_basis(), m));
    EXPECT_FALSE(m.of_box);
    // With no percentage, in_box gives back the fixed part whatever size it is passed.
    EXPECT_TRUE(m.in_box(200, 100) == m.fixed);
}

// A text both readers read means the same matrix to both, to the last bit.
TEST(read_css_transform, agrees_with_the_transform_list_where_both_read)
{
    // Only texts that mean the same in both syntaxes belong here. scaleX(2) does not: the list
    // reader scales both axes by 2, the CSS reader only x.
    for (const char* text : {"rotate(45)", "translate(10.3, -4.7)", "translate(10.3px, 5px)", "scale(1.1, 3)",
                             "matrix(1.5, 2, 3, 4, 5, 6)", "skewX(30)", "skewY(-12.5)",
                             "rotate(30) translate(10.3, -4.7) scale(1.1)"}) {
        agg::trans_affine css;
        ASSERT_TRUE(read_css_transform(text, length_basis(), css)) << text;
        double from_css[6], from_list[6];
        css.store_to(from_css);
        parse_transfrom(text).store_to(from_list);
        // Compares with no tolerance, so both readers must convert angles and multiply the
        // functions of a list in the same way; a change to the arithmetic of one has to be made in
        // the other.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(from_css[i], from_list[i]) << text << ", entry " << i;
    }
}

} // namespace
} // namespace dorlin
