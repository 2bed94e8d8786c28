// "rect": a closed rectangle, with elliptic corners when rx or ry is given.
#pragma once

#include "document/elements/shapes/path_element.hpp"
#include "document/elements/shapes/shape_lengths.hpp"

namespace dorlin {

class rect_element : public path_element {
public:
    using path_element::path_element;

    // "x", "y", "width", "height", "rx", "ry" as lengths. An unset rx or ry
    // ("auto", negative, not a length) takes the other one.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Builds the path from the fields, replacing any "d".
    void end_element(loader_services& loader) override;
    const char* name() const override { return "rect"; }
    element_kind kind() const override { return element_kind::rect; }

    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double rx() const { return rx_; }
    double ry() const { return ry_; }

private:
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0, rx_ = 0, ry_ = 0;
    shape_radius written_rx_, written_ry_;
};

} // namespace dorlin
