/*
 * Gathers a line's two end points from its attributes and stores them as a path when the element
 * closes; drawing is left to path_element.
 */
#include "document/elements/shapes/line_element.hpp"

#include "document/loader_services.hpp"
#include "document/elements/shapes/shape_lengths.hpp"
#include "document/elements/shapes/shape_paths.hpp"

namespace dorlin {

void line_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (!read_length_field(loader, *this,
                           {{"x1", &x1_, length_axis::horizontal}, {"y1", &y1_, length_axis::vertical},
                            {"x2", &x2_, length_axis::horizontal}, {"y2", &y2_, length_axis::vertical}},
                           name, value))
        path_element::set_attribute(loader, name, value);
}

void line_element::end_element(loader_services& loader)
{
    // A coordinate never given stays 0: x2 = 50 alone runs from (0, 0) to (50, 0).
    set_path_id(make_line(loader.paths(), x1_, y1_, x2_, y2_));
    path_element::end_element(loader);
}

} // namespace dorlin
