/*
 * Stores the offset, blur and flood of a drop shadow. The colour is kept as written too, because
 * settle_colours works out the final one later from the attribute table.
 */
#include "document/elements/effects/drop_shadow_primitive.hpp"

#include "document/elements/effects/gaussian_blur.hpp"
#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

void fe_drop_shadow::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is(name, "dx")) dx_ = to_number(value);
    else if (is(name, "dy")) dy_ = to_number(value);
    else if (is(name, "stdDeviation")) {
        // Both are reset first so that nothing of an earlier stdDeviation survives; whatever
        // read_deviations leaves alone stays -1.
        x_deviation_ = y_deviation_ = -1.0;
        fe_gaussian_blur::read_deviations(value, x_deviation_, y_deviation_);
    } else if (is(name, "flood-color")) {
        written_.read(value);
        if (written_.from == colour_property::kind::colour) flood_.color = written_.colour;
    }
    else if (is(name, "flood-opacity")) flood_.opacity = to_number(value);
    else filter_primitive::set_attribute(loader, name, value);
}

void fe_drop_shadow::settle_colours(const attribute_table& table)
{
    // This replaces the colour set_attribute took, with opaque black handed over as the fallback.
    flood_.color = settled_colour(written_, "flood-color", table, rgba8(0, 0, 0, 255));
}

} // namespace dorlin
