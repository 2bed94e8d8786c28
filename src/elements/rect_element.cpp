/*
 * Keeps the rectangle's geometry as attributes are read and hands the finished path to
 * path_element, which draws it.
 */
#include "elements/rect_element.hpp"

#include "document/document_loader.hpp"
#include "elements/shape_lengths.hpp"
#include "elements/shape_paths.hpp"

namespace dorlin {

void rect_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (!read_length_field({{"x", &x_}, {"y", &y_}, {"width", &width_}, {"height", &height_}, {"rx", &rx_}, {"ry", &ry_}},
                           name, value))
        path_element::set_attribute(loader, name, value);
}

void rect_element::end_element(document_loader& loader)
{
    // The path needs all six lengths and attributes may come in any order, so it is built at the
    // end.
    set_path_id(make_rect(loader.paths(), x_, y_, width_, height_, rx_, ry_));
    path_element::end_element(loader);
}

} // namespace dorlin
