// "polyline": an open path through a list of points.
#pragma once

#include "document/elements/shapes/path_element.hpp"

namespace dorlin {

class polyline_element : public path_element {
public:
    using path_element::path_element;

    // "points" (left open) or "d".
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "polyline"; }
    element_kind kind() const override { return element_kind::polyline; }
};

} // namespace dorlin
