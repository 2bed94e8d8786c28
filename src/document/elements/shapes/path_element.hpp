// A shape drawn from one path of the document's shared storage. Its
// geometry is read into the storage while the element takes its attributes;
// the element keeps only the path id. Every basic shape derives from it.
#pragma once

#include "document/elements/structure/graphic_element.hpp"

namespace dorlin {

class path_element : public graphic_element {
public:
    using graphic_element::graphic_element;

    // "d": the path data becomes the element's path. "pathLength": the
    // length the author counts the path as having.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "path"; }
    element_kind kind() const override { return element_kind::path; }
    bool in_family(element_family f) const override { return f == element_family::shape || graphic_element::in_family(f); }
    // Draws the path with the canvas's attributes overlaid by the shape's
    // own, after preparing the paint servers it names.
    unsigned render(canvas& target) override;

    // First vertex of the path in the storage, -1 while there is none.
    int path_id() const { return path_id_; }
    // The length distances along the path are given against; 0 when the
    // author gives none, or none above 0.
    double path_length() const { return path_length_; }

protected:
    void set_path_id(unsigned id) { path_id_ = int(id); }
    // "points": a polyline, closed for a polygon. False for other names.
    bool take_points(loader_services& loader, const char* name, const char* value, bool close);

private:
    int path_id_ = -1;
    double path_length_ = 0.0;
};

} // namespace dorlin
