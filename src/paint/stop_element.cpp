/*
 * Reads one gradient stop. The opacity is put into the colour only when the element ends, so
 * "stop-color" and "stop-opacity" may come in either order.
 */
#include "paint/stop_element.hpp"

#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

void stop_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "offset") == 0) {
        bool relative = false;
        offset_ = to_length(value, &relative);
        // Written as a negation so that not a number becomes 0 too.
        if (!(offset_ >= 0.0)) offset_ = 0.0;
        if (offset_ > 1.0) offset_ = 1.0;
    } else if (std::strcmp(name, "stop-color") == 0) {
        colour_ = parse_color(value);
    } else if (std::strcmp(name, "stop-opacity") == 0) {
        opacity_ = to_number(value);
    } else {
        element::set_attribute(loader, name, value);
    }
}

void stop_element::end_element(document_loader& loader)
{
    set_opacity(colour_, opacity_);
    element::end_element(loader);
}

} // namespace dorlin
