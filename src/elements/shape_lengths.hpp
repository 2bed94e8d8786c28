// The geometry attributes of the basic shapes: each names one length field.
#pragma once

#include "syntax/length.hpp"

#include <cstring>
#include <initializer_list>

namespace dorlin {

struct length_field {
    const char* name;
    double* field;
};

// Reads `value` as a length (no percentages) into every field named `name`;
// false when none is. Raises the length reader's errors.
inline bool read_length_field(std::initializer_list<length_field> fields, const char* name, const char* value)
{
    bool taken = false;
    for (const length_field& f : fields) {
        if (std::strcmp(f.name, name) != 0) continue;
        *f.field = to_length(value);
        taken = true;
    }
    return taken;
}

} // namespace dorlin
