// Draws another element of the document in its own place, under its own
// transform and presentation attributes. The loader also leaves one, in
// placeholder form, at the place in document order of an element that took
// over a row made by a forward reference: the placeholder visits that
// element there, once, and the walk skips it at its own row.
//
// A reference that leads back into what is being drawn (the use itself, one
// of its ancestors, or an element reached through a reference on the way
// down) is not followed: such a use draws nothing.
#pragma once

#include "document/elements/structure/graphic_element.hpp"

namespace dorlin {

class use_element : public graphic_element {
public:
    // A "use" tag; its reference comes with "xlink:href".
    use_element(element* parent, int depth) : use_element(parent, depth, -1, true) {}
    // A placeholder (proxy false) for the element at row `reference`.
    use_element(element* parent, int depth, int reference, bool proxy)
        : graphic_element(parent, depth), reference_(reference), proxy_(proxy)
    {
    }

    // "xlink:href", "x", "y", "width", "height"; the rest as any graphic
    // element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "use"; }
    element_kind kind() const override { return element_kind::use; }
    unsigned render(canvas& target) override;

    int reference() const { return reference_; }
    // True for a "use" tag, false for a placeholder.
    bool proxy() const { return proxy_; }
    // The referenced element, found in the after-load pass.
    element* target() const { return target_; }
    double x() const { return x_; }
    double y() const { return y_; }
    // Read, not used for drawing.
    double width() const { return width_; }
    double height() const { return height_; }

private:
    // Visits the target unless that leads back into the walk; false then.
    bool visit_target(visit_context& context, element& target, unsigned* next = nullptr);
    unsigned own_end() const { return unsigned(last_index() + 1); }

    int reference_;
    element* target_ = nullptr;
    bool proxy_;
    bool placed_ = false; // (x, y) is in the transform
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

} // namespace dorlin
