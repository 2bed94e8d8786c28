/*
 * Takes a point list as a closed outline and leaves other attributes to path_element.
 */
#include "document/elements/shapes/polygon_element.hpp"

namespace dorlin {

void polygon_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (!take_points(loader, name, value, true)) path_element::set_attribute(loader, name, value);
}

} // namespace dorlin
