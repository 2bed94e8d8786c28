// Containers: "g", "defs" and "svg". A group's render draws its children
// under its transform and attributes and restores the canvas afterwards.
#pragma once

#include "elements/graphic_element.hpp"

namespace dorlin {

class group_element : public graphic_element {
public:
    using graphic_element::graphic_element;

    const char* name() const override { return "g"; }
    // "group", "shape" and the own kind.
    bool is_a(const char* kind) const override;
    unsigned render(canvas& target) override;
};

// Its content is never drawn directly, only prepared, resolved and
// overridden like any other, and drawn where something refers to it.
class defs_element : public group_element {
public:
    using group_element::group_element;

    unsigned visit(visit_context& context) override;
    const char* name() const override { return "defs"; }
};

// Takes only its position and size (and "id"); transforms, presentation
// attributes and effects on it are ignored.
class svg_element : public group_element {
public:
    using group_element::group_element;

    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    // Measuring: an svg at the origin with a positive size reports that size
    // as the document's.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "svg"; }

    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // The size percentages inside are of; zero when the element gives none.
    double viewport_width() const { return width_; }
    double viewport_height() const { return height_; }

private:
    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
    double height_ = 0;
};

} // namespace dorlin
