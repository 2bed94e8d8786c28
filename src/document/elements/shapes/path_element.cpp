/*
 * Turns path data into a path id while loading and draws that path during a walk. Drawing overlays
 * the shape's own attributes on the canvas's record, readies the paint, then draws either in one
 * call or layer by layer.
 */
#include "document/elements/shapes/path_element.hpp"

#include "document/loader_services.hpp"
#include "document/attribute_record.hpp"
#include "document/elements/shapes/marker_placement.hpp"
#include "document/canvas.hpp"
#include "syntax/length.hpp"
#include "document/paint_layers.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

void path_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "d") == 0) set_path_id(loader.parse_d(value));
    else if (std::strcmp(name, "pathLength") == 0) path_length_ = std::max(to_number(value), 0.0);
    else graphic_element::set_attribute(loader, name, value);
}

bool path_element::take_points(loader_services& loader, const char* name, const char* value, bool close)
{
    // False tells the caller that the name is still to be handled.
    if (std::strcmp(name, "points") != 0) return false;
    set_path_id(loader.parse_points(value, close));
    return true;
}

unsigned path_element::render(canvas& target)
{
    // Returned for a hidden shape as well, so the walk continues at the same index either way.
    const unsigned after = unsigned(last_index() + 1);
    if (!display()) return after;

    // A copy, so the shape's attributes do not leak into the canvas's record.
    attribute_record own = target.record();
    apply_own_attributes(target, own);
    if (target.mode() == visit_mode::paint) target.place_paint(own, *this);
    const unsigned order = paint_order_of(own);
    if (!paints_in_layers(target, order)) {
        target.draw_path(unsigned(path_id_), transform(), own);
        // Painted after the fill and the stroke.
        place_markers(target, *this, own);
        return after;
    }
    // Each layer on its own, fill and stroke as draws of the path with the
    // other turned off.
    for (int k = 0; k < 3; ++k) {
        // Markers take their turn in the order: if they come first, they are placed at k = 0,
        // beneath fill and stroke.
        const paint_layer layer = paint_layer_at(order, k);
        if (layer == paint_layer::markers) {
            place_markers(target, *this, own);
            continue;
        }
        draw_paint_layer(target, unsigned(path_id_), transform(), own, layer);
    }
    return after;
}

} // namespace dorlin
