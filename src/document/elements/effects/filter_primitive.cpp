/*
 * Reads the attributes the steps of an effect share and routes visits by mode. Prepare settles the
 * colours and then goes on as a plain element does; the filter mode hands the step to the walk's
 * run() instead; other modes go straight to the plain element.
 */
#include "document/elements/effects/filter_primitive.hpp"

#include "document/elements/effects/filter_element.hpp"
#include "document/elements/effects/filter_run.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

// The match is exact: "srgb" or a value with blanks around it gives -1, which leaves the choice to
// the filter.
int read_color_interpolation(const char* value)
{
    if (is(value, "sRGB") || is(value, "auto")) return int(color_space::srgb);
    if (is(value, "linearRGB")) return int(color_space::linear_rgb);
    return -1;
}

// False means the name was not taken, so the caller still has to pass it on.
bool filter_primitive::read_second_input(const char* name, const char* value)
{
    if (!is(name, "in2")) return false;
    std::snprintf(input2_, sizeof input2_, "%s", value);
    return true;
}

void filter_primitive::set_attribute(loader_services& loader, const char* name, const char* value)
{
    static const char* const sides[4] = {"x", "y", "width", "height"};
    // Longer names are cut to what a buffer name can hold.
    if (is(name, "in")) {
        std::snprintf(input_, sizeof input_, "%s", value);
        return;
    }
    if (is(name, "result")) {
        std::snprintf(result_, sizeof result_, "%s", value);
        return;
    }
    if (is(name, "color-interpolation-filters")) {
        space_ = read_color_interpolation(value);
        return;
    }
    for (int k = 0; k < 4; ++k) {
        if (!is(name, sides[k])) continue;
        region_length& l = sub_[k];
        l.value = to_length(value, &l.relative);
        // A later value that isn't finite clears the flag set by an earlier good one but has
        // already replaced the number, so test set before using value.
        l.set = std::isfinite(l.value);
        return;
    }
    element::set_attribute(loader, name, value);
}

rgba8 filter_primitive::settled_colour(const colour_property& written, const char* name,
                                       const attribute_table& table, const rgba8& initial) const
{
    // Under a parent of another kind the cast gives null, and "inherit" then has no filter colour
    // to take.
    const auto* filter = kind_cast<const filter_element>(parent(), element_kind::filter);
    return written.at(this, table, initial, filter ? filter->own_colour(name) : nullptr);
}

unsigned filter_primitive::visit(visit_context& context)
{
    if (context.mode() == visit_mode::prepare && context.attributes()) settle_colours(*context.attributes());
    if (context.mode() != visit_mode::filter) return element::visit(context);
    // A context's class is tested, not assumed from its mode (visit_context).
    if (auto* run = dynamic_cast<filter_run*>(&context)) run->run(*this);
    // Continues past the whole subtree: with a last index of 7 the walk goes on at 8, so the
    // step's children are not visited in this mode.
    return unsigned(last_index() + 1);
}

const char* filter_primitive::input_name(int k) const { return k == 0 ? input_ : input2_; }

} // namespace dorlin
