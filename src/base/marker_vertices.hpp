// The vertices of a path at which markers stand: the start of each subpath
// and the end of every segment, closing segments included, in path order.
// Each carries the angle an automatically oriented marker turns to there:
// the bisector of the directions in and out of the vertex, or the one of
// them it has.
#pragma once

#include "base/vertex_source.hpp"

#include <vector>

namespace dorlin {

struct marker_vertex {
    double x = 0, y = 0;
    double angle = 0; // radians, clockwise on screen as the y axis points down
};

// Reads the path that starts at `start` from the source to its stop.
std::vector<marker_vertex> marker_vertices(vertex_source& path, unsigned start);

} // namespace dorlin
