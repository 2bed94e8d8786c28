/*
 * Builds the whole outline of one decoration line in the constructor and afterwards only replays
 * the stored vertices. The constructor settles the style through drawn_style, then lays down
 * bands, dots or a wave as closed polygons. Bands along a path are copied from a ribbon, while
 * dots and the wave reach it through on_line. The path is therefore read only during construction.
 * A walk's running total is not seen here, so a caller that keeps one has to pass in the style
 * drawn_style gave it.
 */
#include "compile/text/decoration_outline.hpp"

#include "compile/text/path_outline.hpp"
#include "compile/text/path_ribbon.hpp"
#include "document/attribute_record.hpp"

#include <agg_basics.h>

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

// Lengths of the patterns, in thicknesses.
constexpr double dot_period = 2.0;
constexpr double dash_length = 3.0;
constexpr double dash_period = 5.0;
constexpr double wave_length = 6.0;
// Points along one wave length, and round one dot.
constexpr int wave_steps = 16;
constexpr int dot_steps = 16;

} // namespace

std::uint32_t drawn_style(std::uint32_t style, const decoration_line& line, double* walk_total)
{
    // Other styles take a fixed number of bands, so they are neither limited nor counted.
    if (style != decoration::dotted && style != decoration::dashed && style != decoration::wavy) return style;
    const double t = line.thickness;
    const double thicknesses = (line.x2 - line.x1) / t;
    if (!(t > 0.0 && std::isfinite(t) && std::isfinite(thicknesses) && thicknesses < most_line_thicknesses))
        return decoration::solid;
    if (!walk_total) return style;
    // A line whose x2 lies before x1 must not lower the walk's count.
    const double total = *walk_total + std::max(thicknesses, 0.0);
    if (!(total <= most_walk_thicknesses)) {
        // Every later line of the walk is solid too.
        *walk_total = most_walk_thicknesses;
        return decoration::solid;
    }
    *walk_total = total;
    return style;
}

decoration_outline::decoration_outline(std::uint32_t style, const decoration_line& line, const path_outline* path,
                                       double path_offset)
    : path_(path), offset_(path_offset)
{
    const double t = line.thickness;
    const double half = t / 2.0;
    const double top = line.centre - half, bottom = line.centre + half;
    const double span = line.x2 - line.x1;
    // Checking the line again here bounds the loops below, whatever style the caller passes.
    switch (drawn_style(style, line, nullptr)) {
    case decoration::double_line:
        // With thickness 2 and centre 0 the bands run from -3 to -1 and from 1 to 3; with outward
        // 1 they run from -1 to 1 and from 3 to 5.
        if (line.outward == 0) {
            add_band(line.x1, line.x2, line.centre - 3.0 * half, top);
            add_band(line.x1, line.x2, bottom, line.centre + 3.0 * half);
        } else {
            add_band(line.x1, line.x2, top, bottom);
            const double shift = 2.0 * t * line.outward;
            add_band(line.x1, line.x2, top + shift, bottom + shift);
        }
        break;
    case decoration::dotted: {
        // Dots are counted, not stepped to: far from the origin a step of a
        // thin line's period could leave the position where it was.
        const double dots = std::floor((span - t) / (dot_period * t)) + 1.0;
        // A span of 10 at thickness 2 gives floor(8 / 4) + 1 = 3 dots, centred 1, 5 and 9 from x1,
        // the last ending right at x2. A span shorter than the thickness gives none.
        for (double i = 0.0; i < dots; ++i) add_dot(line.x1 + half + i * dot_period * t, line.centre, half);
        break;
    }
    case decoration::dashed: {
        // A span of 12 at thickness 1 gives 3 dashes, from 0 to 3, 5 to 8 and 10 to 12, the last
        // one cut.
        const double dashes = std::ceil(span / (dash_period * t));
        for (double i = 0.0; i < dashes; ++i) {
            const double x = line.x1 + i * dash_period * t;
            add_band(x, std::min(x + dash_length * t, line.x2), top, bottom);
        }
        break;
    }
    case decoration::wavy: add_wave(line); break;
    default: add_band(line.x1, line.x2, top, bottom); break;
    }
}

void decoration_outline::add_band(double a, double b, double top, double bottom)
{
    if (path_) {
        ribbon_source ribbon(*path_, a + offset_, b + offset_, top, bottom);
        ribbon.rewind(0);
        double x = 0.0, y = 0.0;
        // The ribbon's stop is not stored, so several bands can follow one another in the list;
        // vertex supplies the one stop at the end.
        for (unsigned command; !agg::is_stop(command = ribbon.vertex(&x, &y));) vertices_.push_back({x, y, command});
        return;
    }
    vertices_.push_back({a, top, agg::path_cmd_move_to});
    vertices_.push_back({b, top, agg::path_cmd_line_to});
    vertices_.push_back({b, bottom, agg::path_cmd_line_to});
    vertices_.push_back({a, bottom, agg::path_cmd_line_to});
    vertices_.push_back({0.0, 0.0, unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close)});
}

void decoration_outline::add_dot(double x, double y, double radius)
{
    // Only the centre is placed on the path. The circle is then drawn round it in page axes, so a
    // bend doesn't distort the dot.
    const point centre = on_line(x, y);
    std::vector<point> round;
    for (int i = 0; i < dot_steps; ++i) {
        const double a = 2.0 * agg::pi * i / dot_steps;
        round.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    add_polygon(round);
}

void decoration_outline::add_wave(const decoration_line& line)
{
    // The centre line y = centre - t sin(2 pi (x - x1) / 6t), its edges half
    // the thickness away along its normal.
    const double t = line.thickness, half = t / 2.0;
    const double k = 2.0 * agg::pi / (wave_length * t);
    const double step = wave_length * t / wave_steps;
    // Rounded up and counted inclusively, with x held at x2, so the wave ends exactly there: a
    // span of 1 at thickness 1 has steps of 0.375 and points at 0, 0.375, 0.75 and 1.
    const double steps = std::ceil((line.x2 - line.x1) / step);
    std::vector<point> upper, lower;
    for (double i = 0.0; i <= steps; ++i) {
        const double x = std::min(line.x1 + i * step, line.x2);
        const double phase = k * (x - line.x1);
        const double y = line.centre - t * std::sin(phase);
        const double slope = -t * k * std::cos(phase);
        const double norm = std::sqrt(1.0 + slope * slope);
        // The normal (-slope, 1) over its length, pointing down the page.
        const double nx = -slope / norm, ny = 1.0 / norm;
        // The edges are worked out on the straight line first and each point is bent along the
        // path afterwards.
        upper.push_back(on_line(x - half * nx, y - half * ny));
        lower.push_back(on_line(x + half * nx, y + half * ny));
    }
    // The lower edge is appended backwards, so the outline goes out along one edge and returns
    // along the other instead of crossing itself.
    upper.insert(upper.end(), lower.rbegin(), lower.rend());
    add_polygon(upper);
}

void decoration_outline::add_polygon(const std::vector<point>& points)
{
    // A wave of no span yields just two points and one of negative span none; neither encloses
    // anything.
    if (points.size() < 3) return;
    vertices_.push_back({points[0].x, points[0].y, agg::path_cmd_move_to});
    for (std::size_t i = 1; i < points.size(); ++i) vertices_.push_back({points[i].x, points[i].y, agg::path_cmd_line_to});
    vertices_.push_back({0.0, 0.0, unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close)});
}

decoration_outline::point decoration_outline::on_line(double x, double y) const
{
    if (!path_) return {x, y};
    double d = x + offset_;
    // Wraps the distance into one lap, also from below zero: on a loop 100 long, 130 becomes 30
    // and -20 becomes 80.
    if (path_->is_closed_loop()) d -= path_->length() * std::floor(d / path_->length());
    // Across is to the left of the way the path runs, as a ribbon's edges.
    const outline_point p = path_->at(d);
    // Where the path runs to the right, direction (1, 0), a y of 2 lands 2 further down the page,
    // just as on a straight line.
    return {p.x - y * p.uy, p.y + y * p.ux};
}

unsigned decoration_outline::vertex(double* x, double* y)
{
    // Past the end x and y are left untouched, and stop is returned on each call until a rewind.
    if (at_ >= vertices_.size()) return agg::path_cmd_stop;
    const vertex_entry& v = vertices_[at_++];
    *x = v.x;
    *y = v.y;
    return v.command;
}

} // namespace dorlin
