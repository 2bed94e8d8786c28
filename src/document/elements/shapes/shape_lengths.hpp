// The geometry attributes of the basic shapes: each names one length field
// and the viewport size its percentages are of.
#pragma once

#include "document/loader_services.hpp"
#include "base/exception.hpp"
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

// A corner or ellipse radius: "auto", a negative length or text that is no
// length leave it unset, so that it takes the other radius.
struct shape_radius {
    double length = 0;
    bool given = false;
};

// Reads `value` into `radius` when `name` is `field`; false otherwise. A
// later attribute of the same name replaces an earlier one.
inline bool read_radius(loader_services& loader, const element& e, const char* field, length_axis axis,
                        shape_radius& radius, const char* name, const char* value)
{
    if (std::strcmp(name, field) != 0) return false;
    radius = shape_radius{};
    const char* word = value;
    while (*word == ' ') ++word;
    if (std::strncmp(word, "auto", 4) == 0) return true;
    double length = 0;
    try {
        length = to_length(value, loader.length_basis_for(e), axis);
    } catch (const document_error&) {
        return true;
    }
    if (length >= 0.0) radius = shape_radius{length, true};
    return true;
}

// The radii once an unset one has taken the other's; 0 when neither is set.
inline void settle_radii(const shape_radius& x, const shape_radius& y, double& rx, double& ry)
{
    rx = x.given ? x.length : y.given ? y.length : 0.0;
    ry = y.given ? y.length : rx;
}

// A negative size disables its shape: it draws nothing.
inline bool negative_size(std::initializer_list<double> sizes)
{
    for (double s : sizes)
        if (s < 0.0) return true;
    return false;
}

} // namespace dorlin
