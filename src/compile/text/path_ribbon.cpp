#include "compile/text/path_ribbon.hpp"

#include <agg_basics.h>

#include <cmath>

namespace dorlin {

namespace {

// Below this, 1 + cos of the turn, a mitre would reach too far.
constexpr double sharpest_mitre = 0.2;

} // namespace

ribbon_source::ribbon_source(const path_outline& path, double from, double to, double near, double far)
{
    if (path.empty() || !(from < to)) return;
    auto wrapped = [&](double d) {
        if (!path.is_closed_loop()) return d;
        const double l = path.length();
        d -= l * std::floor(d / l);
        return d;
    };
    std::vector<point> near_edge, far_edge;
    // The point `across` from the path point, to the left of direction u.
    auto offset = [](const outline_point& p, double ux, double uy, double across) {
        return point{p.x - across * uy, p.y + across * ux};
    };
    auto add = [&](const outline_point& p, double ux, double uy) {
        near_edge.push_back(offset(p, ux, uy, near));
        far_edge.push_back(offset(p, ux, uy, far));
    };
    const outline_point start = path.at(wrapped(from));
    add(start, start.ux, start.uy);
    for (const outline_corner& c : path.corners(from, to)) {
        if (c.broken) {
            add(c.before, c.before.ux, c.before.uy);
            close_band(near_edge, far_edge);
            add(c.after, c.after.ux, c.after.uy);
            continue;
        }
        // The normals' sum over 1 + their dot product: the offset that
        // keeps both edges parallel to both segments.
        const double n1x = -c.before.uy, n1y = c.before.ux, n2x = -c.after.uy, n2y = c.after.ux;
        const double bend = 1.0 + n1x * n2x + n1y * n2y;
        if (bend < sharpest_mitre) {
            add(c.before, c.before.ux, c.before.uy);
            add(c.after, c.after.ux, c.after.uy);
            continue;
        }
        const double mx = (n1x + n2x) / bend, my = (n1y + n2y) / bend;
        near_edge.push_back({c.after.x + near * mx, c.after.y + near * my});
        far_edge.push_back({c.after.x + far * mx, c.after.y + far * my});
    }
    const outline_point end = path.at(wrapped(to));
    // At a loop's seam `at` answers with the first segment; the stretch's
    // end belongs to the last one.
    const bool at_seam = path.is_closed_loop() && wrapped(to) == 0.0;
    const outline_point last = at_seam ? path.at(path.length()) : end;
    add(last, last.ux, last.uy);
    close_band(near_edge, far_edge);
}

void ribbon_source::close_band(std::vector<point>& near, std::vector<point>& far)
{
    if (near.size() >= 2) {
        vertices_.push_back({near.front().x, near.front().y, agg::path_cmd_move_to});
        for (std::size_t i = 1; i < near.size(); ++i) vertices_.push_back({near[i].x, near[i].y, agg::path_cmd_line_to});
        for (std::size_t i = far.size(); i-- > 0;) vertices_.push_back({far[i].x, far[i].y, agg::path_cmd_line_to});
        vertices_.push_back({0.0, 0.0, unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close)});
    }
    near.clear();
    far.clear();
}

unsigned ribbon_source::vertex(double* x, double* y)
{
    if (at_ >= vertices_.size()) return agg::path_cmd_stop;
    const vertex_entry& v = vertices_[at_++];
    *x = v.x;
    *y = v.y;
    return v.command;
}

} // namespace dorlin
