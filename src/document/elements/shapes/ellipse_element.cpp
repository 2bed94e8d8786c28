#include "document/elements/shapes/ellipse_element.hpp"

#include "document/loader_services.hpp"
#include "document/elements/shapes/shape_lengths.hpp"
#include "document/elements/shapes/shape_paths.hpp"

namespace dorlin {

void ellipse_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (!read_length_field(loader, *this,
                           {{"cx", &cx_, length_axis::horizontal}, {"cy", &cy_, length_axis::vertical}, {"rx", &rx_, length_axis::horizontal}, {"ry", &ry_, length_axis::vertical},
                            {"r", &rx_, length_axis::other}, {"r", &ry_, length_axis::other}},
                           name, value))
        path_element::set_attribute(loader, name, value);
}

void ellipse_element::end_element(loader_services& loader)
{
    if (negative_size({rx_, ry_})) set_display(false);
    set_path_id(make_ellipse(loader.paths(), cx_, cy_, rx_, ry_));
    path_element::end_element(loader);
}

} // namespace dorlin
