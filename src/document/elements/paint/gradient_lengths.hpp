// Geometry attributes of paint servers and `use`: lengths in which a
// percentage stands for a fraction (of the element's box in bounding-box
// units), as "x2=100%" commonly does.
#pragma once

#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

// Reads `value` into `field` when `name` is `field_name`, a percentage as a
// fraction; false when it isn't.
inline bool read_gradient_length(const char* field_name, double* field, const char* name, const char* value)
{
    if (std::strcmp(field_name, name) != 0) return false;
    bool relative = false;
    *field = to_length(value, &relative);
    return true;
}

} // namespace dorlin
