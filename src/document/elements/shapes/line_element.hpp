// "line": an open path between two points.
#pragma once

#include "document/elements/shapes/path_element.hpp"

namespace dorlin {

class line_element : public path_element {
public:
    using path_element::path_element;

    // "x1", "y1", "x2", "y2" as lengths.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Builds the path from the points, replacing any "d".
    void end_element(loader_services& loader) override;
    const char* name() const override { return "line"; }
    element_kind kind() const override { return element_kind::line; }

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

} // namespace dorlin
