/*
 * Reads the attributes of the two lighting steps. Each class takes its own constants and passes
 * the rest to the shared lighting reader, which passes what it doesn't know to filter_primitive.
 * Numbers that aren't finite are replaced by a default before they are stored. The light colour is
 * kept as written and settled by a later call, once the attribute table is at hand.
 */
#include "document/elements/effects/lighting_primitive.hpp"

#include "document/elements/effects/number_list.hpp"
#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

double finite(double v, double otherwise) { return std::isfinite(v) ? v : otherwise; }

} // namespace

void lighting_primitive::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is(name, "surfaceScale")) {
        surface_scale_ = finite(to_number(value), 1.0);
    } else if (is(name, "lighting-color")) {
        written_.read(value);
        // Only a plain colour is usable at once; other forms wait in written_ for settle_colours.
        if (written_.from == colour_property::kind::colour) color_.color = written_.colour;
    } else if (is(name, "kernelUnitLength")) {
        std::vector<double> v;
        // Of two numbers the first is kept; a longer list leaves unit_ as it was.
        if (read_number_list(value, v, 2) && !v.empty()) unit_ = finite(v[0], 0.0);
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void lighting_primitive::settle_colours(const attribute_table& table)
{
    color_.color = settled_colour(written_, "lighting-color", table, rgba8(255, 255, 255, 255));
}

void fe_diffuse_lighting::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is(name, "diffuseConstant")) constant_ = finite(to_number(value), 1.0);
    else lighting_primitive::set_attribute(loader, name, value);
}

void fe_specular_lighting::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is(name, "specularConstant")) constant_ = finite(to_number(value), 1.0);
    else if (is(name, "specularExponent")) exponent_ = std::clamp(finite(to_number(value), 1.0), 1.0, 128.0);
    else lighting_primitive::set_attribute(loader, name, value);
}

} // namespace dorlin
