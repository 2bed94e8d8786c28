// The bounds of a graphic element: the element drawn, with the attributes
// it inherits, through a canvas that only collects extents.
#pragma once

#include <agg_basics.h>
#include <agg_trans_affine.h>

namespace dorlin {

class graphic_element;

// Untransformed bounds, cached in the element.
agg::rect_d bounding_box(graphic_element& element);
// Untransformed bounds of the geometry and its stroke outline; not cached.
agg::rect_d stroke_bounding_box(graphic_element& element);
// Bounds under a matrix: corners of the cached box moved when the matrix
// is a pure translation and exact is false, otherwise measured.
agg::rect_d bounding_box(graphic_element& element, const agg::trans_affine& matrix, bool exact);

} // namespace dorlin
