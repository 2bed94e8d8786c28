// Transform origins in an element's own box (transform-box fill-box or
// stroke-box), and the percentages of its transform's translations there,
// wait for the element to be measured, which loading can't do.
// They are placed here once the document is prepared: the rows from last
// to first, so that an element's descendants have turned about their own
// origins before its box is measured, and again while an origin moves, for
// the boxes a use measures through its target.
#pragma once

namespace dorlin {

class visit_context;

// Places the origins of the rows first..last of the context's table.
void place_box_origins(const visit_context& rows, int first, int last);

} // namespace dorlin
