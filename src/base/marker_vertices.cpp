#include "base/marker_vertices.hpp"

#include <agg_basics.h>

#include <cmath>
#include <cstddef>

namespace dorlin {

namespace {

struct direction {
    double dx = 0, dy = 0;
    bool given() const { return dx != 0 || dy != 0; }
};

direction toward(double x0, double y0, double x1, double y1) { return direction{x1 - x0, y1 - y0}; }

// The first of the candidates that has a length: a curve whose control
// point sits on its end point leaves along the next control point.
direction first_given(direction a, direction b, direction c = {})
{
    if (a.given()) return a;
    return b.given() ? b : c;
}

// A vertex while the path is read: the directions in and out, as far as
// they are known yet.
struct open_vertex {
    double x, y;
    direction in, out;
};

constexpr double pi = 3.14159265358979323846;

double angle_of(const open_vertex& v)
{
    const bool in = v.in.given(), out = v.out.given();
    if (!in && !out) return 0.0;
    if (!out) return std::atan2(v.in.dy, v.in.dx);
    if (!in) return std::atan2(v.out.dy, v.out.dx);
    // The mean of the two angles, turned half round when they lie more
    // than half a turn apart, so that it bisects the smaller angle.
    const double a1 = std::atan2(v.in.dy, v.in.dx), a2 = std::atan2(v.out.dy, v.out.dx);
    double mean = (a1 + a2) / 2;
    if (std::fabs(a2 - a1) > pi) mean += pi;
    return mean;
}

class vertex_reader {
public:
    explicit vertex_reader(std::vector<open_vertex>& out) : vertices_(out) {}

    void move_to(double x, double y)
    {
        vertices_.push_back(open_vertex{x, y, {}, {}});
        subpath_ = vertices_.size() - 1;
        x_ = start_x_ = x;
        y_ = start_y_ = y;
        last_ = {};
        started_ = true;
    }

    // A segment that leaves the current point along `leave` and arrives at
    // (x, y) along `arrive`. One without any length keeps the direction
    // the path had, so that a marker on it still points along the path.
    void segment(direction leave, direction arrive, double x, double y)
    {
        if (!started_) move_to(x_, y_);
        if (!leave.given()) leave = last_;
        if (!arrive.given()) arrive = leave;
        open_vertex& from = vertices_.back();
        if (!from.out.given()) from.out = leave;
        vertices_.push_back(open_vertex{x, y, arrive, {}});
        x_ = x;
        y_ = y;
        last_ = arrive;
    }

    // The closing segment back to the subpath's start; that vertex goes on
    // along the subpath's first segment, and the start comes in along the
    // closing one.
    void close()
    {
        if (!started_) return;
        segment(toward(x_, y_, start_x_, start_y_), {}, start_x_, start_y_);
        open_vertex& start = vertices_[subpath_];
        vertices_.back().out = start.out;
        start.in = vertices_.back().in;
        // A command after the close begins a new subpath at the same point.
        started_ = false;
    }

    double x() const { return x_; }
    double y() const { return y_; }

private:
    std::vector<open_vertex>& vertices_;
    std::size_t subpath_ = 0;
    double x_ = 0, y_ = 0, start_x_ = 0, start_y_ = 0;
    direction last_;
    bool started_ = false;
};

} // namespace

std::vector<marker_vertex> marker_vertices(vertex_source& path, unsigned start)
{
    std::vector<open_vertex> open;
    vertex_reader reader(open);
    path.rewind(start);
    double x = 0, y = 0;
    for (unsigned cmd = path.vertex(&x, &y); !agg::is_stop(cmd); cmd = path.vertex(&x, &y)) {
        const double x0 = reader.x(), y0 = reader.y();
        if (agg::is_move_to(cmd)) {
            reader.move_to(x, y);
        } else if (cmd == agg::path_cmd_line_to) {
            const direction d = toward(x0, y0, x, y);
            reader.segment(d, d, x, y);
        } else if (cmd == agg::path_cmd_curve3) {
            // The control point, then the end point.
            double ex = x, ey = y;
            if (agg::is_stop(path.vertex(&ex, &ey))) break;
            reader.segment(first_given(toward(x0, y0, x, y), toward(x0, y0, ex, ey)),
                           first_given(toward(x, y, ex, ey), toward(x0, y0, ex, ey)), ex, ey);
        } else if (cmd == agg::path_cmd_curve4) {
            double x2 = x, y2 = y, ex = x, ey = y;
            if (agg::is_stop(path.vertex(&x2, &y2)) || agg::is_stop(path.vertex(&ex, &ey))) break;
            reader.segment(first_given(toward(x0, y0, x, y), toward(x0, y0, x2, y2), toward(x0, y0, ex, ey)),
                           first_given(toward(x2, y2, ex, ey), toward(x, y, ex, ey), toward(x0, y0, ex, ey)), ex, ey);
        } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd)) {
            reader.close();
        }
    }
    std::vector<marker_vertex> vertices;
    vertices.reserve(open.size());
    for (const open_vertex& v : open) vertices.push_back(marker_vertex{v.x, v.y, angle_of(v)});
    return vertices;
}

} // namespace dorlin
