// Walks a path as a chain of straight segments and tells where a distance
// along it lies and which way the path runs there. Curves arrive flattened.
// A move inside the path adds no length; the closing segment of a closed
// contour leads back to the path's first vertex and ends the walk, so only
// the first closed contour (with any open ones before it) is walked.
#pragma once

#include "base/vertex_source.hpp"

#include <agg_conv_curve.h>
#include <agg_trans_affine.h>

namespace dorlin {

struct locator_segment {
    double x = 0.0, y = 0.0;   // start
    double ux = 1.0, uy = 0.0; // unit direction
    double length = 0.0;

    locator_segment() = default;
    locator_segment(double x0, double y0, double x1, double y1);
    // A segment of no length at a point, running along `ux`, `uy`.
    static locator_segment point(double x, double y, double ux = 1.0, double uy = 0.0);

    double end_x() const { return x + length * ux; }
    double end_y() const { return y + length * uy; }
};

class conv_locator {
public:
    // Reads the path that starts at `start` in the source, its points moved
    // by `matrix`.
    conv_locator(vertex_source& source, unsigned start, const agg::trans_affine& matrix);
    conv_locator(const conv_locator&) = delete;
    conv_locator& operator=(const conv_locator&) = delete;

    // Back to distance 0, reading the path again from its first vertex.
    void restart();
    // Steps to the next segment; false once the walk is finished. Raises
    // document_error for a command that no path has.
    bool next_segment();
    // Moves `d` further along the path (never before its start); false when
    // the path ends first, the position then being its end.
    bool advance_to(double d);

    // Moves to a distance from the path's start: forward from here, back
    // within the current segment, or walking again from the start. Answers
    // as a restart followed by advance_to(d) would.
    bool seek(double d);

    // The distance of the current position from the path's start.
    double distance() const { return base_ + offset_; }
    double x() const { return segment_.x + offset_ * segment_.ux; }
    double y() const { return segment_.y + offset_ * segment_.uy; }
    // The walked length, -1 until a walk has reached the end.
    double total_length() const { return total_; }
    // Walks to the end once to learn the total length and comes back.
    double measure_total();

private:
    struct source_link {
        vertex_source* source;
        void rewind(unsigned id) { source->rewind(id); }
        unsigned vertex(double* x, double* y) { return source->vertex(x, y); }
    };

    static constexpr int walking = -1;
    static constexpr int finished = 0;
    static constexpr int closing = 1;

    // A vertex of the flattened path, moved by the matrix.
    unsigned read_vertex(double& x, double& y);
    bool at_end() const { return state_ == finished || (state_ == closing && segment_.length <= offset_); }

    double base_ = 0.0;
    double offset_ = 0.0;
    locator_segment segment_;
    double total_ = -1.0;
    unsigned start_;
    source_link link_;
    agg::trans_affine matrix_;
    agg::conv_curve<source_link> curve_;
    int state_ = finished;
};

} // namespace dorlin
