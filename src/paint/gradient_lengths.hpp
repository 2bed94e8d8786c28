// Geometry attributes of paint servers and `use`: lengths in which a
// percentage stands for a fraction (of the element's box in bounding-box
// units), as "x2=100%" commonly does.
#pragma once

#include "elements/shape_lengths.hpp"

namespace dorlin {

// Reads `value` into every field named `name`, a percentage as a fraction;
// false when none is.
inline bool read_gradient_length(std::initializer_list<length_field> fields, const char* name, const char* value)
{
    bool taken = false;
    for (const length_field& f : fields) {
        if (std::strcmp(f.name, name) != 0) continue;
        bool relative = false;
        *f.field = to_length(value, &relative);
        taken = true;
    }
    return taken;
}

} // namespace dorlin
