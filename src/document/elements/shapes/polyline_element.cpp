/*
 * Takes a point list as an open outline and leaves other attributes to path_element.
 */
#include "document/elements/shapes/polyline_element.hpp"

namespace dorlin {

void polyline_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (!take_points(loader, name, value, false)) path_element::set_attribute(loader, name, value);
}

} // namespace dorlin
