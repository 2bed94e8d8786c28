// Passes a path through to the stroker, except that a subpath that never
// leaves its first point (a zero-length subpath, or a dash of length zero)
// becomes a segment far too short to see, centred on that point: the
// stroker drops zero-length pieces, and round or square caps must still
// show there as a dot or a square. The segment runs along the path where
// the path has a direction there (dashes: from the point before, else to
// the point after) and along the x axis where it has none (a subpath of
// its own). Butt caps on such a segment cover nothing, as they should.
#pragma once

#include <agg_basics.h>

#include <cmath>

namespace dorlin {

template <class Source>
class zero_length_ends {
public:
    explicit zero_length_ends(Source& source) : source_(&source) {}

    // Whether dots follow the path's direction (the output of dashes).
    void follow_path(bool on) { follow_ = on; }
    // Half the length of the segment that stands for a dot, in user units.
    void half_length(double h) { half_ = h; }

    void rewind(unsigned start)
    {
        source_->rewind(start);
        queued_ = 0;
        next_ = 0;
        have_last_ = false;
        held_ = false;
    }

    unsigned vertex(double* x, double* y)
    {
        if (next_ < queued_) return pop(x, y);
        queued_ = next_ = 0;
        unsigned cmd = held_ ? held_cmd_ : source_->vertex(&held_x_, &held_y_);
        double hx = held_x_, hy = held_y_;
        held_ = false;
        if (!agg::is_move_to(cmd)) return pass(cmd, hx, hy, x, y);

        // A subpath starts: read on while it stays on its first point.
        const double px = hx, py = hy;
        bool drawn = false;
        double qx = 0.0, qy = 0.0;
        unsigned q;
        for (;;) {
            q = source_->vertex(&qx, &qy);
            if (agg::is_vertex(q) && !agg::is_move_to(q) && same(qx, qy, px, py)) {
                drawn = true;
                continue;
            }
            if (agg::is_end_poly(q)) {
                drawn = true;
                continue;
            }
            break;
        }
        // What ends the run is handed out after what stands for the run.
        held_ = true;
        held_cmd_ = q;
        held_x_ = qx;
        held_y_ = qy;
        const bool leaves = agg::is_vertex(q) && !agg::is_move_to(q);
        if (leaves || !drawn) {
            // A subpath that goes somewhere is the stroker's; a lone move
            // draws nothing.
            push(agg::path_cmd_move_to, px, py);
            return pop(x, y);
        }
        double dx = 1.0, dy = 0.0;
        if (follow_) direction(px, py, agg::is_vertex(q), qx, qy, dx, dy);
        push(agg::path_cmd_move_to, px - dx * half_, py - dy * half_);
        push(agg::path_cmd_line_to, px + dx * half_, py + dy * half_);
        last_x_ = px;
        last_y_ = py;
        have_last_ = true;
        return pop(x, y);
    }

private:
    static bool same(double ax, double ay, double bx, double by)
    {
        return std::fabs(ax - bx) <= point_slack && std::fabs(ay - by) <= point_slack;
    }

    // The unit direction at (px, py): from the last point handed out, else
    // toward the next one; the x axis without either.
    void direction(double px, double py, bool has_next, double qx, double qy, double& dx, double& dy) const
    {
        double vx = 0.0, vy = 0.0;
        if (have_last_ && !same(px, py, last_x_, last_y_)) {
            vx = px - last_x_;
            vy = py - last_y_;
        } else if (has_next && !same(qx, qy, px, py)) {
            vx = qx - px;
            vy = qy - py;
        }
        const double d = std::sqrt(vx * vx + vy * vy);
        if (d > 0.0 && std::isfinite(d)) {
            dx = vx / d;
            dy = vy / d;
        }
    }

    unsigned pass(unsigned cmd, double hx, double hy, double* x, double* y)
    {
        *x = hx;
        *y = hy;
        if (agg::is_vertex(cmd)) {
            last_x_ = hx;
            last_y_ = hy;
            have_last_ = true;
        }
        return cmd;
    }

    void push(unsigned cmd, double px, double py) { queue_[queued_++] = {cmd, px, py}; }
    unsigned pop(double* x, double* y)
    {
        const queued& v = queue_[next_++];
        return pass(v.cmd, v.x, v.y, x, y);
    }

    // Points closer than this are one point: well above the rounding of
    // dash ends, far below anything drawn.
    static constexpr double point_slack = 1e-9;

    struct queued {
        unsigned cmd;
        double x, y;
    };

    Source* source_;
    bool follow_ = false;
    double half_ = 1e-4;
    queued queue_[2] = {};
    unsigned queued_ = 0, next_ = 0;
    bool held_ = false;
    unsigned held_cmd_ = agg::path_cmd_stop;
    double held_x_ = 0.0, held_y_ = 0.0;
    bool have_last_ = false;
    double last_x_ = 0.0, last_y_ = 0.0;
};

} // namespace dorlin
