/*
 * Pulls vertices one at a time from the source through the curve flattener, then the matrix, and
 * keeps only the segment it stands on. The position is base_, the path length before that segment,
 * plus offset_ within it. next_segment moves the walk on, and advance_to and seek turn distances
 * into such steps. Vertices can only be read forward, so going back past the current segment means
 * rewinding and walking again. The source is held by pointer and must outlive the locator.
 */
#include "compile/text/conv_locator.hpp"

#include "base/exception.hpp"

#include <agg_basics.h>

#include <cmath>

namespace dorlin {

namespace {

constexpr double shortest_segment = 1e-9;

// Leaves out stop and end_poly, which carry no point for the matrix to move.
bool is_vertex_command(unsigned cmd) { return cmd >= agg::path_cmd_move_to && cmd < agg::path_cmd_end_poly; }

} // namespace

locator_segment::locator_segment(double x0, double y0, double x1, double y1) : x(x0), y(y0)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double l = std::sqrt(dx * dx + dy * dy);
    // A shorter segment keeps length 0 and the default direction (1, 0), which avoids dividing by
    // a length near zero.
    if (l > shortest_segment) {
        length = l;
        ux = dx / l;
        uy = dy / l;
    }
}

locator_segment locator_segment::point(double x, double y, double ux, double uy)
{
    locator_segment s;
    s.x = x;
    s.y = y;
    s.ux = ux;
    s.uy = uy;
    return s;
}

conv_locator::conv_locator(vertex_source& source, unsigned start, const agg::trans_affine& matrix)
    : start_(start), link_{&source}, matrix_(matrix), curve_(link_)
{
    restart();
}

unsigned conv_locator::read_vertex(double& x, double& y)
{
    const unsigned cmd = curve_.vertex(&x, &y);
    if (is_vertex_command(cmd)) matrix_.transform(&x, &y);
    return cmd;
}

void conv_locator::restart()
{
    // Always from the first vertex: a restart in the middle of a closing
    // segment must not count that segment's length again.
    curve_.rewind(start_);
    segment_ = locator_segment::point(0.0, 0.0);
    base_ = 0.0;
    offset_ = 0.0;
    state_ = walking;
    next_segment();
}

bool conv_locator::next_segment()
{
    // Moves inside the path loop here instead of recursing.
    for (;;) {
        // The segment being left is counted here, before its successor is read. A closed square of
        // side 10 has base_ at 30 when its closing segment starts, and the next call brings the
        // total to 40.
        base_ += segment_.length;
        if (state_ == closing) {
            state_ = finished;
            if (total_ < 0.0) total_ = base_;
            base_ = 0.0;
            segment_ = locator_segment::point(segment_.end_x(), segment_.end_y(), segment_.ux, segment_.uy);
            offset_ = 0.0;
            return false;
        }
        double x = 0.0;
        double y = 0.0;
        const unsigned cmd = read_vertex(x, y);
        // The mask drops the orientation flags, so a closing command matches whichever way round
        // its polygon is marked.
        if ((cmd & 0xCFu) == (unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close))) {
            // This gives up the reading place, which is no longer needed because the closing
            // segment is the last.
            curve_.rewind(start_);
            const unsigned first = read_vertex(x, y);
            if (!is_vertex_command(first))
                throw document_error("conv_locator::next_segment: Expected: path_cmd_move_to. Unexpected vertex command: %x.",
                                     first);
            segment_ = locator_segment(segment_.end_x(), segment_.end_y(), x, y);
            state_ = closing;
            offset_ = 0.0;
            return true;
        }
        if (cmd == agg::path_cmd_stop) {
            if (total_ < 0.0) total_ = base_;
            segment_ = locator_segment::point(segment_.end_x(), segment_.end_y());
            state_ = finished;
            offset_ = 0.0;
            return false;
        }
        if (cmd == agg::path_cmd_line_to) {
            segment_ = locator_segment(segment_.end_x(), segment_.end_y(), x, y);
            offset_ = 0.0;
            return state_ != finished;
        }
        if (cmd == agg::path_cmd_move_to) {
            // A point has no length, so the next turn of the loop adds nothing for the jump.
            segment_ = locator_segment::point(x, y);
            offset_ = 0.0;
            continue;
        }
        throw document_error("conv_locator::next_segment: Unknown vertex command: %x.", cmd);
    }
}

bool conv_locator::advance_to(double d)
{
    double target = base_ + offset_ + d;
    if (target < 0.0) target = 0.0;
    // With segments 3 and 4 long, moving 4 on from distance 1 targets 5: the first segment is
    // passed, base_ becomes 3 and offset_ 2. A target right on a joint stays on the earlier
    // segment and keeps its direction.
    while (base_ + segment_.length < target) {
        if (at_end()) break;
        next_segment();
    }
    if (at_end()) {
        offset_ = segment_.length;
        return false;
    }
    offset_ = target - base_;
    return true;
}

bool conv_locator::seek(double d)
{
    if (d < 0.0) d = 0.0;
    if (d >= distance()) return advance_to(d - distance());
    if (state_ != finished && d >= base_) {
        offset_ = d - base_;
        return true;
    }
    restart();
    return advance_to(d);
}

double conv_locator::measure_total()
{
    // restart leaves total_ alone, so the extra walk is made at most once.
    if (total_ < 0.0) {
        const double here = distance();
        while (next_segment()) {
        }
        restart();
        advance_to(here);
    }
    return total_;
}

} // namespace dorlin
