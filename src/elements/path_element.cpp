/*
 * Turns path data or point lists into a path id, and draws that path. Rendering lays the element's
 * own attributes over the inherited record, fits the paint servers the record names to this shape,
 * then draws the path and its markers.
 */
#include "elements/path_element.hpp"

#include "document/document_loader.hpp"
#include "elements/attribute_record.hpp"
#include "elements/marker_placement.hpp"
#include "render/canvas.hpp"
#include "render/paint_server.hpp"

#include <cstring>

namespace dorlin {

void path_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "d") == 0) set_path_id(loader.parse_d(value));
    else graphic_element::set_attribute(loader, name, value);
}

// False means the name was not "points", so the caller still has to handle it.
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

    // A copy of the inherited record, so the element's own attributes are laid over it for this
    // drawing.
    attribute_record own = target.record();
    apply_own_attributes(target, own);
    // Must come before draw_path: place_on fits a server, which other shapes may also name, to
    // this shape. Other modes skip it.
    if (target.mode() == visit_mode::paint) {
        prepare_server(target, own, slot::fill_on, slot::fill_kind, slot::fill_server);
        prepare_server(target, own, slot::stroke_on, slot::stroke_kind, slot::stroke_server);
    }
    target.draw_path(unsigned(path_id_), transform(), own);
    // Painted after the fill and the stroke.
    place_markers(target, *this, own);
    return after;
}

// A server in bounding-box units maps its unit square onto this shape's
// untransformed bounds; one in user space uses the shape's user space.
void path_element::prepare_server(canvas& target, const attribute_record& record, int on_slot, int kind_slot,
                                  int server_slot)
{
    if (!record.flag(on_slot) || !paint_kind::names_server(record.value(kind_slot))) return;
    // The cast below relies on asking for the "painter" kind here.
    element* found = target.element_at(record.index(server_slot), "painter");
    if (!found) return;
    auto& server = static_cast<paint_server&>(*found);
    if (server.uses_box()) {
        const agg::rect_d box = bounding_box();
        server.place_on(&box);
    } else {
        server.place_on(nullptr);
    }
}

} // namespace dorlin
