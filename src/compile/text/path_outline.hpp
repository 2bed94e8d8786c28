// A path read once as a chain of straight segments, for placing text along
// it: where a distance along it lies and which way the path runs there.
// Curves arrive flattened. A move between subpaths adds no length; a close
// runs back to the start of its own subpath. Distances before the start or
// past the end lie on the lines that continue the first and the last
// segment.
#pragma once

#include "base/vertex_source.hpp"

#include <agg_trans_affine.h>

#include <vector>

namespace dorlin {

struct outline_point {
    double x = 0.0, y = 0.0;
    double ux = 1.0, uy = 0.0; // unit direction of the path there
};

// A vertex inside a stretch of the path, with the directions of the
// segments before and after it; `broken` where a new subpath starts there,
// so nothing runs on from before it.
struct outline_corner {
    double distance = 0.0;
    outline_point before, after;
    bool broken = false;
};

class path_outline {
public:
    // Reads the path that starts at `start` in the source, its points moved
    // by `matrix`. Raises document_error for a command that no path has.
    path_outline(vertex_source& source, unsigned start, const agg::trans_affine& matrix);

    // The same path walked from its end to its start: the subpaths in
    // reverse order, each run backwards.
    void reverse();

    double length() const { return length_; }
    // Whether it has segments at all; a path of no length carries no text.
    bool empty() const { return segments_.empty(); }
    // One subpath, and that one closed: a distance past its end comes round
    // to its start again.
    bool is_closed_loop() const { return closed_loop_; }

    outline_point at(double distance) const;
    // The vertices strictly between two distances, in order; on a closed
    // loop the distances may run past its length or below 0, coming round.
    std::vector<outline_corner> corners(double from, double to) const;
    // The point where the path ends.
    outline_point end() const { return at(length_); }

private:
    struct segment {
        double x, y;   // start
        double ux, uy; // unit direction
        double length;
        double from; // distance of its start from the path's start
    };

    void add_segment(double x0, double y0, double x1, double y1);

    std::vector<segment> segments_;
    double length_ = 0.0;
    bool closed_loop_ = false;
};

} // namespace dorlin
