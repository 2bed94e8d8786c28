#include "document/elements/paint/stop_element.hpp"

#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

void stop_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    // Stop properties are not inherited from the gradient here: "inherit"
    // keeps the initial value.
    if (std::strcmp(value, "inherit") == 0 && std::strcmp(name, "id") != 0) return;
    if (std::strcmp(name, "offset") == 0) {
        bool relative = false;
        offset_ = to_length(value, &relative);
        if (!(offset_ >= 0.0)) offset_ = 0.0;
        if (offset_ > 1.0) offset_ = 1.0;
    } else if (std::strcmp(name, "stop-color") == 0) {
        // A stop has no colour of its own to draw currentColor from: black,
        // the initial colour.
        colour_ = is_current_color(value) ? rgba8(0, 0, 0, 255) : parse_color(value);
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

} // namespace dorlin
