// Fills whose device coordinates are far beyond the draw area (1e30 and
// the like) are cut to a box around it here, in double precision, before
// the rasteriser sees them. The rasteriser's own clipping interpolates
// along an edge from its first end, and from an end 1e30 away the offset
// of a point near the area is lost to rounding: an edge through the area
// came out far from where it runs. Each crossing here is interpolated
// from the end nearer the box side it crosses, so it keeps the precision
// of the near end. The outline's parts outside the box become runs along
// the box sides, which leave the winding inside the box as it was.
#pragma once

#include <agg_basics.h>

#include <cmath>
#include <vector>

namespace dorlin {

class far_polygon_clip {
public:
    struct point {
        double x, y;
    };

    // Device coordinates beyond this many pixels from the origin take the
    // careful way; nearer ones the rasteriser handles exactly.
    static constexpr double far_bound = double(1 << 22);

    static bool is_far(double x1, double y1, double x2, double y2)
    {
        return !(std::fabs(x1) < far_bound && std::fabs(y1) < far_bound && std::fabs(x2) < far_bound &&
                 std::fabs(y2) < far_bound);
    }

    // Reads `source` from `start` (device coordinates), cuts each subpath
    // as a closed polygon to `box` and adds it to `rasterizer`.
    template <class Source, class Rasterizer>
    void add_path(Source& source, unsigned start, const agg::rect_d& box, Rasterizer& rasterizer)
    {
        source.rewind(start);
        polygon_.clear();
        double x = 0.0, y = 0.0;
        for (unsigned cmd; !agg::is_stop(cmd = source.vertex(&x, &y));) {
            if (agg::is_move_to(cmd)) flush(box, rasterizer);
            if (agg::is_vertex(cmd) && std::isfinite(x) && std::isfinite(y)) polygon_.push_back({x, y});
        }
        flush(box, rasterizer);
    }

private:
    template <class Rasterizer>
    void flush(const agg::rect_d& box, Rasterizer& rasterizer)
    {
        if (polygon_.size() >= 3) {
            cut(polygon_, scratch_, [&](const point& p) { return p.x >= box.x1; }, 0, box.x1);
            cut(scratch_, polygon_, [&](const point& p) { return p.x <= box.x2; }, 0, box.x2);
            cut(polygon_, scratch_, [&](const point& p) { return p.y >= box.y1; }, 1, box.y1);
            cut(scratch_, polygon_, [&](const point& p) { return p.y <= box.y2; }, 1, box.y2);
            if (polygon_.size() >= 3) {
                rasterizer.move_to_d(polygon_[0].x, polygon_[0].y);
                for (std::size_t k = 1; k < polygon_.size(); ++k) rasterizer.line_to_d(polygon_[k].x, polygon_[k].y);
                rasterizer.close_polygon();
            }
        }
        polygon_.clear();
    }

    // One side of the box: the polygon's part on the inner side of the
    // line where coordinate `axis` equals `at`.
    template <class Inside>
    static void cut(const std::vector<point>& in, std::vector<point>& out, Inside inside, int axis, double at)
    {
        out.clear();
        const std::size_t n = in.size();
        for (std::size_t k = 0; k < n; ++k) {
            const point& a = in[k];
            const point& b = in[(k + 1) % n];
            const bool a_in = inside(a), b_in = inside(b);
            if (a_in) out.push_back(a);
            if (a_in != b_in) out.push_back(crossing(a, b, axis, at));
        }
    }

    // Where the edge a-b meets the line, from the end nearer to it.
    static point crossing(const point& a, const point& b, int axis, double at)
    {
        const double da = std::fabs((axis == 0 ? a.x : a.y) - at);
        const double db = std::fabs((axis == 0 ? b.x : b.y) - at);
        const point& near = da <= db ? a : b;
        const point& far = da <= db ? b : a;
        if (axis == 0) {
            const double slope = (far.y - near.y) / (far.x - near.x);
            return {at, near.y + (at - near.x) * slope};
        }
        const double slope = (far.x - near.x) / (far.y - near.y);
        return {near.x + (at - near.y) * slope, at};
    }

    std::vector<point> polygon_;
    std::vector<point> scratch_;
};

} // namespace dorlin
