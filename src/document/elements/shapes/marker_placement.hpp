// Markers on a path: the marker that marker-start, marker-mid or
// marker-end names placed at each vertex, after the path's fill and stroke.
#pragma once

namespace dorlin {

class attribute_record;
class canvas;
class path_element;

// `record` is the path's effective state. Each placement is a reference
// the walk follows and counts against its budget; a marker placed inside
// its own content, or in the content of a marker being drawn, draws
// nothing. Only a paint walk places markers, and not inside a clip path,
// where only the path's geometry counts.
void place_markers(canvas& target, path_element& path, const attribute_record& record);

} // namespace dorlin
