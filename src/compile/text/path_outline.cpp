#include "compile/text/path_outline.hpp"

#include "base/exception.hpp"

#include <agg_basics.h>
#include <agg_conv_curve.h>

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

// Segments shorter than this have no direction and add no length.
constexpr double shortest_segment = 1e-9;

struct source_link {
    vertex_source* source;
    void rewind(unsigned id) { source->rewind(id); }
    unsigned vertex(double* x, double* y) { return source->vertex(x, y); }
};

} // namespace

path_outline::path_outline(vertex_source& source, unsigned start, const agg::trans_affine& matrix)
{
    source_link link{&source};
    agg::conv_curve<source_link> curve(link);
    curve.rewind(start);
    double start_x = 0.0, start_y = 0.0; // of the current subpath
    double x = 0.0, y = 0.0;             // the current point
    unsigned subpaths = 0;
    bool in_subpath = false;
    bool last_closed = false;
    for (;;) {
        double vx = 0.0, vy = 0.0;
        const unsigned cmd = curve.vertex(&vx, &vy);
        if (cmd == agg::path_cmd_stop) break;
        if (cmd == agg::path_cmd_move_to || cmd == agg::path_cmd_line_to) {
            matrix.transform(&vx, &vy);
            if (cmd == agg::path_cmd_move_to || !in_subpath) {
                ++subpaths;
                start_x = vx;
                start_y = vy;
                in_subpath = true;
            } else {
                add_segment(x, y, vx, vy);
            }
            x = vx;
            y = vy;
            last_closed = false;
            continue;
        }
        if ((cmd & 0xCFu) == (unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close))) {
            if (!in_subpath)
                throw document_error("path_outline: Expected: path_cmd_move_to. Unexpected vertex command: %x.", cmd);
            add_segment(x, y, start_x, start_y);
            x = start_x;
            y = start_y;
            // A line after a close starts a new subpath at the same point.
            in_subpath = false;
            last_closed = true;
            continue;
        }
        throw document_error("path_outline: Unknown vertex command: %x.", cmd);
    }
    closed_loop_ = subpaths == 1 && last_closed && !segments_.empty();
}

void path_outline::add_segment(double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double l = std::sqrt(dx * dx + dy * dy);
    if (!(l > shortest_segment)) return;
    segments_.push_back({x0, y0, dx / l, dy / l, l, length_});
    length_ += l;
}

void path_outline::reverse()
{
    std::reverse(segments_.begin(), segments_.end());
    double from = 0.0;
    for (segment& s : segments_) {
        s.x += s.ux * s.length;
        s.y += s.uy * s.length;
        s.ux = -s.ux;
        s.uy = -s.uy;
        s.from = from;
        from += s.length;
    }
}

outline_point path_outline::at(double distance) const
{
    if (segments_.empty()) return {};
    // The segment holding the distance: the last one starting at or before
    // it, the first one for a distance before the start.
    auto after = std::upper_bound(segments_.begin(), segments_.end(), distance,
                                  [](double d, const segment& s) { return d < s.from; });
    const segment& s = after == segments_.begin() ? segments_.front() : *(after - 1);
    const double along = distance - s.from;
    return {s.x + along * s.ux, s.y + along * s.uy, s.ux, s.uy};
}

std::vector<outline_corner> path_outline::corners(double from, double to) const
{
    std::vector<outline_corner> out;
    if (segments_.empty() || !(from < to)) return out;
    // Which copies of the path the stretch reaches: one for an open path,
    // each round it covers on a loop.
    long first_round = 0, last_round = 0;
    if (closed_loop_) {
        first_round = long(std::floor(from / length_));
        last_round = long(std::floor(to / length_));
        // A stretch longer than a few rounds is no decoration a text can
        // have; it keeps to the rounds that count.
        if (last_round - first_round > 2) last_round = first_round + 2;
    }
    for (long round = first_round; round <= last_round; ++round) {
        for (std::size_t i = 0; i < segments_.size(); ++i) {
            const segment& s = segments_[i];
            const double d = double(round) * length_ + s.from;
            if (!(d > from && d < to)) continue;
            const bool wraps = i == 0;
            if (wraps && !closed_loop_) continue;
            const segment& p = wraps ? segments_.back() : segments_[i - 1];
            const double px = p.x + p.length * p.ux, py = p.y + p.length * p.uy;
            outline_corner c;
            c.distance = d;
            c.before = {s.x, s.y, p.ux, p.uy};
            c.after = {s.x, s.y, s.ux, s.uy};
            c.broken = std::abs(px - s.x) > 1e-6 || std::abs(py - s.y) > 1e-6;
            out.push_back(c);
        }
    }
    return out;
}

} // namespace dorlin
