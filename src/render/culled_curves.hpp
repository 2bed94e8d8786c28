// Passes a path on to the curve flattener, with each curve that can't reach
// the canvas given as its chord: a curve lies within the box of its control
// points, so when that box, grown by what the drawing adds around the path
// (the stroke's reach in user units, the antialiased edge in pixels), moved
// to the device misses the draw area, no pixel of the area can tell the
// curve from the chord. A chord is one segment where the curve is tens, and
// a stroke of it one join where the curve's is as many.
//
// The drawing changes outside the area only: there the rasteriser keeps of
// a path nothing but how far it runs up or down along the area's edges,
// which is the same for the curve and its chord.
#pragma once

#include "base/path_extent.hpp"
#include "render/reach_test.hpp"
#include "base/vertex_source.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

class culled_curves : public vertex_source {
public:
    explicit culled_curves(vertex_source* source = nullptr) : source_(source) {}

    void attach(vertex_source* source) { source_ = source; }
    // Curves whose control box, grown by `reach` user units, moved through
    // `transform` and grown by `margin` pixels, misses `area` become
    // chords; `on` false passes every curve through.
    void cull(bool on, const agg::trans_affine* transform, const path_box& area, double reach, double margin)
    {
        test_ = reach_test{on, transform, area, reach, margin};
    }

    void rewind(unsigned path_id) override
    {
        pending_ = 0;
        next_ = 0;
        if (source_) source_->rewind(path_id);
    }

    unsigned vertex(double* x, double* y) override
    {
        if (next_ < pending_) {
            const point& p = points_[next_++];
            *x = p.x;
            *y = p.y;
            return p.cmd;
        }
        pending_ = next_ = 0;
        if (!source_) return agg::path_cmd_stop;
        unsigned cmd = source_->vertex(x, y);
        if (!test_.on || (cmd != agg::path_cmd_curve3 && cmd != agg::path_cmd_curve4)) {
            if (agg::is_vertex(cmd)) remember(*x, *y);
            return cmd;
        }
        // The control points and the end point of the curve.
        const unsigned count = cmd == agg::path_cmd_curve3 ? 2 : 3;
        path_box box;
        box.add(last_x_, last_y_);
        points_[0] = {*x, *y, cmd};
        box.add(*x, *y);
        unsigned got = 1;
        while (got < count) {
            double px = 0.0, py = 0.0;
            const unsigned c = source_->vertex(&px, &py);
            points_[got++] = {px, py, c};
            if (c != cmd) break; // a malformed curve: passed on as it came
            box.add(px, py);
        }
        const point& end = points_[got - 1];
        if (got == count && end.cmd == cmd && misses(box)) {
            remember(end.x, end.y);
            *x = end.x;
            *y = end.y;
            return agg::path_cmd_line_to;
        }
        if (agg::is_vertex(end.cmd)) remember(end.x, end.y);
        pending_ = got;
        next_ = 1;
        *x = points_[0].x;
        *y = points_[0].y;
        return points_[0].cmd;
    }

private:
    struct point {
        double x, y;
        unsigned cmd;
    };

    void remember(double x, double y)
    {
        last_x_ = x;
        last_y_ = y;
    }

    bool misses(const path_box& box) const { return test_.misses(box); }

    vertex_source* source_;
    reach_test test_;
    double last_x_ = 0.0;
    double last_y_ = 0.0;
    point points_[3] = {};
    unsigned pending_ = 0;
    unsigned next_ = 0;
};

} // namespace dorlin
