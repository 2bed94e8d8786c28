#include "document/elements/paint/stop_element.hpp"

#include "document/elements/paint/gradient.hpp"
#include "syntax/length.hpp"
#include "syntax/wide_keyword.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

void stop_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "stop-color") == 0) {
        stop_colour_.read(value);
        if (stop_colour_.from == colour_property::kind::colour) colour_ = stop_colour_.colour;
        return;
    }
    // Other stop properties are not inherited from the gradient: "inherit"
    // keeps the initial value.
    if (is_wide_keyword(value, wide_keyword::inherit, keyword_spelling::bare) && std::strcmp(name, "id") != 0) return;
    if (std::strcmp(name, "offset") == 0) {
        // A number or a percentage; a length with a unit, or anything else,
        // stands at 0. Offsets outside 0 .. 1 stand at the nearer end.
        double offset = 0;
        offset_ = read_number_or_percentage(value, offset) ? std::clamp(offset, 0.0, 1.0) : 0.0;
    } else if (std::strcmp(name, "stop-opacity") == 0) {
        opacity_ = to_fraction(value);
    } else {
        element::set_attribute(loader, name, value);
    }
}

void stop_element::end_element(loader_services& loader)
{
    set_opacity(colour_, opacity_with_alpha(opacity_, colour_.a));
    element::end_element(loader);
}

void stop_element::resolve_colour(const attribute_table& table)
{
    if (stop_colour_.from != colour_property::kind::current_colour &&
        stop_colour_.from != colour_property::kind::inherit)
        return;
    const auto* server = kind_cast<const gradient>(parent(), element_family::gradient);
    const rgba8 colour =
        stop_colour_.at(this, table, rgba8(0, 0, 0, 255), server ? &server->own_stop_colour() : nullptr);
    colour_ = with_opacity(colour, opacity_with_alpha(opacity_, colour.a));
}

} // namespace dorlin
