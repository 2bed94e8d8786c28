/*
 * Stores dx and dy as numbers and passes other attributes to filter_primitive; an axis not given
 * keeps a shift of 0.
 */
#include "document/elements/effects/offset_primitive.hpp"

#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

void fe_offset::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "dx") == 0) dx_ = to_number(value);
    else if (std::strcmp(name, "dy") == 0) dy_ = to_number(value);
    else filter_primitive::set_attribute(loader, name, value);
}

} // namespace dorlin
