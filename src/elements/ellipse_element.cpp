/*
 * Gathers the centre and radii from attributes, then builds the path when the element ends,
 * leaving the drawing to path_element.
 */
#include "elements/ellipse_element.hpp"

#include "document/document_loader.hpp"
#include "elements/shape_lengths.hpp"
#include "elements/shape_paths.hpp"

namespace dorlin {

void ellipse_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    // "r" is listed twice to fill both radii; the last attribute read wins, so r=5 then rx=8 gives
    // 8 by 5.
    if (!read_length_field({{"cx", &cx_}, {"cy", &cy_}, {"rx", &rx_}, {"ry", &ry_}, {"r", &rx_}, {"r", &ry_}}, name,
                           value))
        path_element::set_attribute(loader, name, value);
}

void ellipse_element::end_element(document_loader& loader)
{
    set_path_id(make_ellipse(loader.paths(), cx_, cy_, rx_, ry_));
    path_element::end_element(loader);
}

} // namespace dorlin
