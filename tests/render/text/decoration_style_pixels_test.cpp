// Decoration lines in their styles and colours, drawn into pixels. Where
// each line lies comes from the face's post and OS/2 tables read here with
// FreeType, and each style's shape from its definition: double, two bands
// of the thickness t a thickness apart, the second away from the text (on
// both sides of a line through); dotted, round dots of diameter t every 2t
// from the line's start; dashed, dashes 3t long every 5t; wavy, a band of
// the thickness along a wave of amplitude t and length 6t, rising first.
// Probes stand a pixel or more inside or outside each shape.
#include "support/render/drawn_document.hpp"
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

// The fixture's texts are 144 units tall, twice the 72-pixel em.
constexpr double size_over_em = 2.0;

enum class line_kind { under, over, through };
enum class style { solid, double_line, dotted, dashed, wavy };

// One line: its centre below the baseline and its thickness, in user units.
struct line_place {
    double centre, thickness;
};

line_place place_of(font_file& f, line_kind kind)
{
    const FT_Face face = f.face();
    const double thick = f.pixels(face->underline_thickness) * size_over_em;
    switch (kind) {
    case line_kind::under: return {-f.pixels(face->underline_position) * size_over_em, thick};
    case line_kind::over:
        // The overline's top touches the ascender.
        return {-f.pixels(face->ascender) * size_over_em + thick / 2.0, thick};
    case line_kind::through: {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const double t = f.pixels(os2->yStrikeoutSize) * size_over_em;
        return {-f.pixels(os2->yStrikeoutPosition) * size_over_em - t / 2.0, t};
    }
    }
    return {0.0, 0.0};
}

struct probe {
    double x, y;
    bool ink;
    std::string what;
};

// The pixel holding the point.
int pixel(double v) { return int(std::floor(v)); }

// Where a line of the style from x1 to x2 must show ink and must not, its
// centre at y = c.
std::vector<probe> probes_of(style s, line_kind kind, double x1, double x2, double c, double t)
{
    const double h = t / 2.0;
    std::vector<probe> p;
    // Outside the line at both ends, and well clear of it across.
    p.push_back({x1 - 1.5, c, false, "before the start"});
    p.push_back({x2 + 2.5, c, false, "after the end"});
    const double reach = s == style::wavy ? t + h : s == style::double_line ? 3 * h + (kind == line_kind::through ? 0 : t) : h;
    p.push_back({(x1 + x2) / 2, c - reach - 2.5, false, "above"});
    p.push_back({(x1 + x2) / 2, c + reach + 2.5, false, "below"});
    switch (s) {
    case style::solid:
        for (double x : {x1 + 2.5, (x1 + x2) / 2, x2 - 2.5}) p.push_back({x, c, true, "on the band"});
        break;
    case style::double_line: {
        // The bands' centres and the gap's.
        const double out = kind == line_kind::under ? 1 : kind == line_kind::over ? -1 : 0;
        const double first = out == 0 ? c - 2 * h : c, second = out == 0 ? c + 2 * h : c + out * 2 * t;
        const double gap = (first + second) / 2;
        for (double x : {x1 + 2.5, x2 - 2.5}) {
            p.push_back({x, first, true, "first band"});
            p.push_back({x, second, true, "second band"});
            p.push_back({x, gap, false, "between the bands"});
        }
        break;
    }
    case style::dotted:
        for (int i = 0; i < 3; ++i) {
            const double centre = x1 + h + 2 * t * i;
            p.push_back({centre, c, true, "a dot's centre"});
            p.push_back({centre + t, c, false, "between dots"});
            p.push_back({centre, c - h - 1.5, false, "above a dot"});
        }
        break;
    case style::dashed:
        for (int i = 0; i < 3; ++i) {
            const double start = x1 + 5 * t * i;
            p.push_back({start + 1.5 * t, c, true, "a dash's middle"});
            p.push_back({start + 4 * t, c, false, "between dashes"});
        }
        break;
    case style::wavy: {
        const double crest = x1 + 1.5 * t, trough = x1 + 4.5 * t, crossing = x1 + 3 * t;
        p.push_back({crest, c - t, true, "the crest"});
        p.push_back({crest, c + t, false, "under the crest"});
        p.push_back({crest, c - t - h - 1.5, false, "over the crest"});
        p.push_back({trough, c + t, true, "the trough"});
        p.push_back({trough, c - t, false, "over the trough"});
        p.push_back({trough, c + t + h + 1.5, false, "under the trough"});
        p.push_back({crossing, c, true, "where the wave crosses its centre"});
        break;
    }
    }
    return p;
}

TEST(decoration_styles, each_style_and_colour_draws_where_the_definition_puts_it)
{
    drawn_document image(text_fixture("decoration_styles.svg"), 200, 2600);
    font_file sans("DejaVu Sans");
    const double x1 = 10, x2 = 10 + sans.advance('H') * size_over_em;
    const struct {
        const char* what;
        double baseline;
        line_kind kind;
        style s;
        px colour; // clear: nothing drawn
    } cases[] = {
        {"a colour after the line", 180, line_kind::under, style::solid, red},
        {"double and a colour in style", 380, line_kind::under, style::double_line, blue},
        {"a double line through", 580, line_kind::through, style::double_line, lime},
        {"a double overline", 780, line_kind::over, style::double_line, red},
        {"dotted in the element's fill", 980, line_kind::under, style::dotted, blue},
        {"dashed, the colour a longhand", 1180, line_kind::under, style::dashed, red},
        {"wavy in currentColor", 1380, line_kind::under, style::wavy, lime},
        {"all three longhands", 1580, line_kind::under, style::dashed, blue},
        {"the shorthand after a colour resets it", 1780, line_kind::under, style::solid, blue},
        {"unreadable longhands ignored", 1980, line_kind::under, style::dotted, red},
        {"two colours: no decoration", 2180, line_kind::under, style::solid, clear},
        {"dashed along a path", 2380, line_kind::under, style::dashed, red},
        // A sheet's declarations win over the element's attributes.
        {"the shorthand and a longhand in a sheet", 2580, line_kind::under, style::wavy, lime},
    };
    for (const auto& c : cases) {
        const line_place line = place_of(sans, c.kind);
        for (const probe& p : probes_of(c.s, c.kind, x1, x2, c.baseline + line.centre, line.thickness)) {
            const px expected = p.ink ? c.colour : clear;
            EXPECT_EQ(image.at(pixel(p.x), pixel(p.y)), expected)
                << c.what << ": " << p.what << " at " << p.x << ", " << p.y;
        }
    }
}

} // namespace

// A walk draws at most 2^18 thicknesses of patterned lines, each under
// 2^14 of its own; from the line that would pass that total on, lines are
// solid. The fixture's seventeen lines are each fitted to 100000 units,
// under 2^14 thicknesses apiece but over 2^18 together; a short line
// follows them. All are dashed: ink 1.5 thicknesses from a line's start,
// a gap 4 thicknesses from it unless the line is solid.
TEST(decoration_styles, patterned_lines_past_the_walks_total_are_solid)
{
    drawn_document image(text_fixture("decoration_pattern_budget.svg"), 200, 380);
    font_file sans("DejaVu Sans");
    const line_place line = place_of(sans, line_kind::under);
    const double per_line = 100000.0 / line.thickness;
    ASSERT_LT(per_line, double(1 << 14));
    ASSERT_GT(17.0 * per_line, double(1 << 18));
    const double x1 = 10;
    double total = 0.0;
    for (int i = 0; i < 18; ++i) {
        total += i < 17 ? per_line : 0.0;
        const bool patterned = total <= double(1 << 18) && i < 17;
        const double c = 20.0 * i + 10.0 + line.centre;
        EXPECT_EQ(image.at(pixel(x1 + 1.5 * line.thickness), pixel(c)), red) << "line " << i << ": a dash";
        EXPECT_EQ(image.at(pixel(x1 + 4.0 * line.thickness), pixel(c)), patterned ? clear : red)
            << "line " << i << (patterned ? ": a gap" : ": solid");
    }
}
