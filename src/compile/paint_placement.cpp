#include "compile/paint_placement.hpp"

#include "document/attribute_record.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/canvas.hpp"
#include "document/elements/paint/paint_server.hpp"

namespace dorlin {

namespace {

void place_server(canvas& target, const attribute_record& record, int on_slot, int kind_slot, int server_slot,
                  graphic_element& owner)
{
    if (!record.flag(on_slot) || !paint_kind::names_server(record.value(kind_slot))) return;
    element* found = target.element_at(record.index(server_slot), "painter");
    if (!found) return;
    auto& server = static_cast<paint_server&>(*found);
    if (server.uses_box()) {
        const agg::rect_d box = owner.bounding_box();
        server.place_on(&box);
    } else {
        server.place_on(nullptr);
    }
}

} // namespace

void place_paint_servers(canvas& target, const attribute_record& record, graphic_element& owner)
{
    place_server(target, record, slot::fill_on, slot::fill_kind, slot::fill_server, owner);
    place_server(target, record, slot::stroke_on, slot::stroke_kind, slot::stroke_server, owner);
}

} // namespace dorlin
