/*
 * Collects lengths as attributes arrive and builds the outline only at the end tag, so the
 * attributes may come in any order.
 */
#include "document/elements/shapes/rect_element.hpp"

#include "document/loader_services.hpp"
#include "document/elements/shapes/shape_lengths.hpp"
#include "document/elements/shapes/shape_paths.hpp"

namespace dorlin {

void rect_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (read_radius(loader, *this, "rx", length_axis::horizontal, written_rx_, name, value)) return;
    if (read_radius(loader, *this, "ry", length_axis::vertical, written_ry_, name, value)) return;
    if (!read_length_field(loader, *this,
                           {{"x", &x_, length_axis::horizontal}, {"y", &y_, length_axis::vertical}, {"width", &width_, length_axis::horizontal}, {"height", &height_, length_axis::vertical}},
                           name, value))
        path_element::set_attribute(loader, name, value);
}

void rect_element::end_element(loader_services& loader)
{
    // make_rect reads the settled values, so this comes first: with only an rx of 5 written, both
    // radii become 5.
    settle_radii(written_rx_, written_ry_, rx_, ry_);
    // A zero size passes this test; only one below zero turns display off.
    if (negative_size({width_, height_})) set_display(false);
    set_path_id(make_rect(loader.paths(), x_, y_, width_, height_, rx_, ry_));
    path_element::end_element(loader);
}

} // namespace dorlin
