// The outline one decoration line fills, in its style, from x1 to x2 with
// its thickness t across a centre: solid, one band of the thickness; double,
// two such bands a thickness apart; dotted, round dots of the thickness a
// thickness apart; dashed, dashes 3t long 2t apart; wavy, a band of the
// thickness along a wave of amplitude t and length 6t. Dots, dashes and the
// wave start at x1; a dash is cut at x2, where only whole dots stand.
//
// On a straight line x runs along it and y down the page. Along a path x is
// a distance along it and y one across it (path_ribbon): bands follow the
// path as ribbons, dots stand round their path points, the wave is bent
// along the path point by point.
#pragma once

#include "base/vertex_source.hpp"

#include <cstdint>
#include <vector>

namespace dorlin {

class path_outline;

struct decoration_line {
    double x1 = 0.0, x2 = 0.0;
    double centre = 0.0;
    double thickness = 0.0;
    // Where a double line's second band goes: +1 below the first (an
    // underline's, away from the text), -1 above it (an overline's), 0 one
    // band either side of the centre (a line through).
    int outward = 0;
};

// Dotted, dashed and wavy lines are drawn as many small pieces. A line
// longer than most_line_thicknesses of its thicknesses is drawn solid: its
// pattern is too fine to be seen. So is every such line of a walk from the
// one that takes the walk's patterned lines past most_walk_thicknesses in
// all, so that a short document can't unfold into millions of pieces.
constexpr double most_line_thicknesses = 1 << 14;
constexpr double most_walk_thicknesses = 1 << 18;

// The style `style` is drawn in along `line`: itself, or solid as above;
// `walk_total` counts the walk's patterned thicknesses (null to count
// none).
std::uint32_t drawn_style(std::uint32_t style, const decoration_line& line, double* walk_total);

class decoration_outline : public vertex_source {
public:
    // `style` is a decoration style, drawn as drawn_style says without a
    // walk; `path` null for a straight line, else the path with the
    // distance its line starts at.
    decoration_outline(std::uint32_t style, const decoration_line& line, const path_outline* path = nullptr,
                       double path_offset = 0.0);

    void rewind(unsigned) override { at_ = 0; }
    unsigned vertex(double* x, double* y) override;

private:
    struct point {
        double x, y;
    };
    struct vertex_entry {
        double x, y;
        unsigned command;
    };

    // Between distances a and b along the line, from `top` to `bottom`
    // across it.
    void add_band(double a, double b, double top, double bottom);
    void add_dot(double x, double y, double radius);
    void add_wave(const decoration_line& line);
    // The polygon through the points, closed.
    void add_polygon(const std::vector<point>& points);
    // The point at distance x along the line and y across it.
    point on_line(double x, double y) const;

    const path_outline* path_;
    double offset_;
    std::vector<vertex_entry> vertices_;
    std::size_t at_ = 0;
};

} // namespace dorlin
