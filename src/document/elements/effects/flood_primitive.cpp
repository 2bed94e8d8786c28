/*
 * Reads the flood's colour and opacity, keeping the colour as written until prepare can resolve it
 * against the document.
 */
#include "document/elements/effects/flood_primitive.hpp"

#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

void fe_flood::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "flood-color") == 0) {
        written_.read(value);
        // A keyword leaves color_ as it was until settle_colours runs.
        if (written_.from == colour_property::kind::colour) color_ = written_.colour;
    }
    else if (std::strcmp(name, "flood-opacity") == 0) opacity_ = to_number(value);
    else filter_primitive::set_attribute(loader, name, value);
}

void fe_flood::settle_colours(const attribute_table& table)
{
    // Opaque black is the initial colour handed to the lookup.
    color_ = settled_colour(written_, "flood-color", table, rgba8(0, 0, 0, 255));
}

} // namespace dorlin
