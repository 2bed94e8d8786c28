// Passes a flattened path on to the stroker or the rasteriser with each run
// of vertices that can't reach the canvas cut to its first and last vertex:
// the run and the one segment that replaces it both lie in the box of the
// run's vertices, and when that box, grown by what the drawing adds around
// the path (the stroke's reach in user units, the antialiased edge in
// pixels), moved to the device misses the draw area, no pixel of the area
// can tell them apart. Outside the area the rasteriser keeps of a path
// only how far it runs up or down along the area's edges, which is the
// same for the run and for the segment; joins sit at the run's ends, within
// the reach.
#pragma once

#include "base/path_extent.hpp"
#include "render/reach_test.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

template <class Source>
class culled_runs {
public:
    explicit culled_runs(Source& source) : source_(&source) {}

    // As culled_curves::cull.
    void cull(bool on, const agg::trans_affine* transform, const path_box& area, double reach, double margin)
    {
        test_ = reach_test{on, transform, area, reach, margin};
    }

    void rewind(unsigned path_id)
    {
        run_ = false;
        held_ = false;
        queued_ = false;
        source_->rewind(path_id);
    }

    unsigned vertex(double* x, double* y)
    {
        if (queued_) {
            queued_ = false;
            *x = queue_x_;
            *y = queue_y_;
            return queue_cmd_;
        }
        for (;;) {
            double vx = 0.0, vy = 0.0;
            const unsigned cmd = source_->vertex(&vx, &vy);
            if (!test_.on) {
                *x = vx;
                *y = vy;
                return cmd;
            }
            if (agg::is_line_to(cmd) && run_) {
                path_box grown = run_box_;
                grown.add(vx, vy);
                if (misses(grown)) {
                    // The vertex joins the run and waits: it may be its end.
                    run_box_ = grown;
                    held_ = true;
                    held_x_ = vx;
                    held_y_ = vy;
                    continue;
                }
            }
            // Anything else ends the run; its last vertex goes first.
            const bool flush = held_;
            run_ = false;
            held_ = false;
            if (agg::is_move_to(cmd) || agg::is_line_to(cmd)) start_run(vx, vy);
            if (flush) {
                queued_ = true;
                queue_x_ = vx;
                queue_y_ = vy;
                queue_cmd_ = cmd;
                *x = held_x_;
                *y = held_y_;
                return agg::path_cmd_line_to;
            }
            *x = vx;
            *y = vy;
            return cmd;
        }
    }

private:
    void start_run(double x, double y)
    {
        path_box box;
        box.add(x, y);
        run_ = misses(box);
        if (run_) run_box_ = box;
    }

    bool misses(const path_box& box) const { return test_.misses(box); }

    Source* source_;
    reach_test test_;
    bool run_ = false;
    path_box run_box_;
    bool held_ = false;
    double held_x_ = 0.0, held_y_ = 0.0;
    bool queued_ = false;
    double queue_x_ = 0.0, queue_y_ = 0.0;
    unsigned queue_cmd_ = 0;
};

} // namespace dorlin
