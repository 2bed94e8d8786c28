// A band along a stretch of a path, between two distances across it: the
// outline a decoration of text on a path fills. Its edges run parallel to
// the path, meeting at its vertices as mitres do; at a turn too sharp for a
// mitre each edge takes both segments' offsets, and where the path starts a
// new subpath the band does too.
#pragma once

#include "base/vertex_source.hpp"
#include "compile/text/path_outline.hpp"

#include <vector>

namespace dorlin {

class ribbon_source : public vertex_source {
public:
    // From distance `from` to `to` along the path, between `near` and `far`
    // across it (positive to the path's left as it runs, y downward).
    ribbon_source(const path_outline& path, double from, double to, double near, double far);

    void rewind(unsigned) override { at_ = 0; }
    unsigned vertex(double* x, double* y) override;

private:
    struct point {
        double x, y;
    };
    // One polygon per unbroken stretch.
    void close_band(std::vector<point>& near, std::vector<point>& far);

    struct vertex_entry {
        double x, y;
        unsigned command;
    };
    std::vector<vertex_entry> vertices_;
    std::size_t at_ = 0;
};

} // namespace dorlin
