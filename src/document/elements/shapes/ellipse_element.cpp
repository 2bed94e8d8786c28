/*
 * Collects centre and radii while attributes are read and builds the path when the element closes.
 * The radii wait in their written form until then, because an unset one takes the other's value
 * and the two may arrive in either order.
 */
#include "document/elements/shapes/ellipse_element.hpp"

#include "document/loader_services.hpp"
#include "document/elements/shapes/shape_lengths.hpp"
#include "document/elements/shapes/shape_paths.hpp"

#include <cstring>

namespace dorlin {

void ellipse_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (read_radius(loader, *this, "rx", length_axis::horizontal, written_rx_, name, value)) return;
    if (read_radius(loader, *this, "ry", length_axis::vertical, written_ry_, name, value)) return;
    // A circle's radius is no pair: a negative one disables it.
    double r = 0;
    if (read_length_field(loader, *this, {{"r", &r, length_axis::other}}, name, value)) {
        // Both are marked as set, even for a negative r, so that end_element sees the negative
        // size.
        written_rx_ = written_ry_ = shape_radius{r, true};
        return;
    }
    if (!read_length_field(loader, *this, {{"cx", &cx_, length_axis::horizontal}, {"cy", &cy_, length_axis::vertical}},
                           name, value))
        path_element::set_attribute(loader, name, value);
}

void ellipse_element::end_element(loader_services& loader)
{
    settle_radii(written_rx_, written_ry_, rx_, ry_);
    // Needs the settled radii, so it follows settle_radii.
    if (negative_size({rx_, ry_})) set_display(false);
    set_path_id(make_ellipse(loader.paths(), cx_, cy_, rx_, ry_));
    path_element::end_element(loader);
}

} // namespace dorlin
