#include "document/elements/shapes/path_element.hpp"

#include "document/document_loader.hpp"
#include "document/attribute_record.hpp"
#include "document/elements/shapes/marker_placement.hpp"
#include "document/canvas.hpp"

#include <cstring>

namespace dorlin {

void path_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "d") == 0) set_path_id(loader.parse_d(value));
    else graphic_element::set_attribute(loader, name, value);
}

bool path_element::take_points(document_loader& loader, const char* name, const char* value, bool close)
{
    if (std::strcmp(name, "points") != 0) return false;
    set_path_id(loader.parse_points(value, close));
    return true;
}

unsigned path_element::render(canvas& target)
{
    const unsigned after = unsigned(last_index() + 1);
    if (!display()) return after;

    attribute_record own = target.record();
    apply_own_attributes(target, own);
    if (target.mode() == visit_mode::paint) target.place_paint(own, *this);
    target.draw_path(unsigned(path_id_), transform(), own);
    // Painted after the fill and the stroke.
    place_markers(target, *this, own);
    return after;
}

} // namespace dorlin
