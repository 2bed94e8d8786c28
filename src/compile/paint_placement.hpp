// Paint servers take their place on the element that paints with them just
// before the compile reads them: a server in bounding-box units is
// stretched over the element's untransformed box, one in user space uses
// the element's user space.
#pragma once

namespace dorlin {

class attribute_record;
class canvas;
class graphic_element;

// Places the fill's and the stroke's servers that `record` names on `owner`.
void place_paint_servers(canvas& target, const attribute_record& record, graphic_element& owner);

} // namespace dorlin
