// The geometry attributes of the basic shapes: each names one length field
// and the viewport size its percentages are of.
#pragma once

#include "document/loader_services.hpp"
#include "syntax/length.hpp"

#include <cstring>
#include <initializer_list>

namespace dorlin {

struct length_field {
    const char* name;
    double* field;
    length_axis axis;
};

// Reads `value` as a length, font- and viewport-relative units and
// percentages included, into every field named `name`; false when none is.
// Raises the length reader's errors.
inline bool read_length_field(loader_services& loader, const element& e, std::initializer_list<length_field> fields,
                              const char* name, const char* value)
{
    bool taken = false;
    for (const length_field& f : fields) {
        if (std::strcmp(f.name, name) != 0) continue;
        *f.field = to_length(value, loader.length_basis_for(e), f.axis);
        taken = true;
    }
    return taken;
}

// A negative size disables its shape: it draws nothing.
inline bool negative_size(std::initializer_list<double> sizes)
{
    for (double s : sizes)
        if (s < 0.0) return true;
    return false;
}

} // namespace dorlin
