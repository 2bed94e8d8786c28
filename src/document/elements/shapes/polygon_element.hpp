// "polygon": a closed path through a list of points.
#pragma once

#include "document/elements/shapes/path_element.hpp"

namespace dorlin {

class polygon_element : public path_element {
public:
    using path_element::path_element;

    // "points" (closed) or "d".
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "polygon"; }
    element_kind kind() const override { return element_kind::polygon; }
};

} // namespace dorlin
