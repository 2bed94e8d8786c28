// One pass over a path's stored vertices before it is flattened: the box of
// its control points, the length of its control polygon and whether every
// coordinate is a finite number.
//
// The box of the control points contains the flattened curve, and the
// control polygon is at least as long as it, so both bound what the
// converters will produce. The canvases use them to keep absurd geometry
// (coordinates of 1e30, transforms that overflow) from turning into
// billions of segments or dashes.
#pragma once

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <algorithm>
#include <cmath>

namespace dorlin {

struct path_box {
    double x1 = 0.0, y1 = 0.0, x2 = -1.0, y2 = -1.0;

    bool empty() const { return !(x1 <= x2 && y1 <= y2); }
    double extent() const { return empty() ? 0.0 : std::max(x2 - x1, y2 - y1); }
    bool finite() const { return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2); }
    bool intersects(const path_box& b) const
    {
        return !empty() && !b.empty() && x1 <= b.x2 && b.x1 <= x2 && y1 <= b.y2 && b.y1 <= y2;
    }

    void add(double x, double y)
    {
        if (empty()) {
            x1 = x2 = x;
            y1 = y2 = y;
            return;
        }
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }

    path_box grown(double margin) const
    {
        if (empty()) return *this;
        return {x1 - margin, y1 - margin, x2 + margin, y2 + margin};
    }

    // The box of the four transformed corners: it contains the image of
    // every point of this box.
    path_box transformed(const agg::trans_affine& m) const
    {
        path_box out;
        if (empty()) return out;
        const double xs[2] = {x1, x2}, ys[2] = {y1, y2};
        for (double x : xs) {
            for (double y : ys) {
                double tx = x, ty = y;
                m.transform(&tx, &ty);
                out.add(tx, ty);
                if (!std::isfinite(tx) || !std::isfinite(ty)) return {std::nan(""), 0.0, 0.0, 0.0};
            }
        }
        return out;
    }
};

// The box holding both; an empty box adds nothing.
inline path_box united(const path_box& a, const path_box& b)
{
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

struct path_extent {
    path_box control_box;        // user space
    double control_length = 0.0; // user units, closing segments included
    bool finite = true;          // false once any coordinate is NaN or infinite

    bool empty() const { return control_box.empty(); }
};

template <class Source>
path_extent measure_path(Source& source, unsigned start)
{
    path_extent e;
    source.rewind(start);
    double x = 0.0, y = 0.0;
    double last_x = 0.0, last_y = 0.0, first_x = 0.0, first_y = 0.0;
    bool open = false;
    unsigned cmd;
    while (!agg::is_stop(cmd = source.vertex(&x, &y))) {
        if (agg::is_vertex(cmd)) {
            if (!std::isfinite(x) || !std::isfinite(y)) {
                e.finite = false;
                continue;
            }
            e.control_box.add(x, y);
            if (agg::is_move_to(cmd) || !open) {
                first_x = x;
                first_y = y;
                open = true;
            } else {
                e.control_length += std::hypot(x - last_x, y - last_y);
            }
            last_x = x;
            last_y = y;
        } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd) && open) {
            e.control_length += std::hypot(first_x - last_x, first_y - last_y);
            last_x = first_x;
            last_y = first_y;
        }
    }
    if (!std::isfinite(e.control_length)) e.finite = false;
    return e;
}

// Across more device pixels than this, flattening a curve to half a pixel
// and rounding a join would take an unbounded number of segments; such a
// path can only be partly visible, so it is flattened as if it were this
// large. Documents drawn at any level of the texture stay far below it.
constexpr double flattening_extent_limit = double(1 << 24);

// The approximation scale for a path `user_extent` user units across under
// a transform of scale `scale`.
inline double flattening_scale(double scale, double user_extent)
{
    if (user_extent > 0.0 && !(scale * user_extent <= flattening_extent_limit))
        return flattening_extent_limit / user_extent;
    return std::isfinite(scale) ? scale : 1.0;
}

} // namespace dorlin
