// "ellipse" and "circle": a closed path of two half-ellipse arcs.
#pragma once

#include "document/elements/shapes/path_element.hpp"
#include "document/elements/shapes/shape_lengths.hpp"

namespace dorlin {

class ellipse_element : public path_element {
public:
    using path_element::path_element;

    // "cx", "cy", "rx", "ry" as lengths; "r" sets both radii. An unset rx or
    // ry ("auto", negative, not a length) takes the other one.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Builds the path from centre and radii, replacing any "d".
    void end_element(loader_services& loader) override;
    const char* name() const override { return "ellipse"; }
    element_kind kind() const override { return element_kind::ellipse; }

    double cx() const { return cx_; }
    double cy() const { return cy_; }
    double rx() const { return rx_; }
    double ry() const { return ry_; }

private:
    double cx_ = 0, cy_ = 0, rx_ = 0, ry_ = 0;
    shape_radius written_rx_, written_ry_;
};

} // namespace dorlin
