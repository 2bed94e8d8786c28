#include "document/elements/effects/flood_primitive.hpp"

#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

void fe_flood::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "flood-color") == 0) color_ = parse_color(value);
    else if (std::strcmp(name, "flood-opacity") == 0) opacity_ = to_number(value);
    else filter_primitive::set_attribute(loader, name, value);
}

} // namespace dorlin
