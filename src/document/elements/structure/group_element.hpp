// Containers: "g", "defs" and "svg". A group's render draws its children
// under its transform and attributes and restores the canvas afterwards.
#pragma once

#include "document/elements/structure/graphic_element.hpp"
#include "syntax/viewport_reader.hpp"

namespace dorlin {

class group_element : public graphic_element {
public:
    using graphic_element::graphic_element;

    const char* name() const override { return "g"; }
    element_kind kind() const override { return element_kind::g; }
    bool in_family(element_family f) const override
    {
        return f == element_family::group || graphic_element::in_family(f);
    }
    unsigned render(canvas& target) override;
};

// Its content is never drawn directly, only prepared, resolved and
// overridden like any other, and drawn where something refers to it.
class defs_element : public group_element {
public:
    using group_element::group_element;

    unsigned visit(visit_context& context) override;
    const char* name() const override { return "defs"; }
    element_kind kind() const override { return element_kind::defs; }
};

// A viewport: its position and size, and the view box it shows. A nested
// svg maps its view box (or, without one, its own coordinates) onto its
// x, y, width and height; the outermost svg's view box is the texture box.
// Presentation attributes and effects apply as on g; a transform is ignored.
class svg_element : public group_element {
public:
    using group_element::group_element;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Places a nested svg's content through its viewport transform.
    void end_element(loader_services& loader) override;
    // A nested svg draws its content clipped to its viewport unless its
    // overflow is visible or auto.
    unsigned render(canvas& target) override;
    // Measuring: the outermost svg with a view box reports it as the
    // document's box, or its viewport when that has a size of other
    // proportions and the view box isn't stretched onto it; otherwise an svg at the origin with a positive size
    // reports that size as the document's.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "svg"; }
    element_kind kind() const override { return element_kind::svg; }
    bool in_family(element_family f) const override
    {
        return f == element_family::viewport || group_element::in_family(f);
    }

    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool has_view_box() const { return has_view_box_; }
    const view_box& box() const { return box_; }
    // The size percentages inside are of: the view box's when there is
    // one, else the viewport's; zero when the element gives none.
    double viewport_width() const { return has_view_box_ ? box_.width : port_width_; }
    double viewport_height() const { return has_view_box_ ? box_.height : port_height_; }

    // A use drawing the element sizes its viewport: a positive width or
    // height replaces the element's own for as long as the use draws it.
    struct placed_viewport {
        agg::rect_d port;
        agg::trans_affine transform;
        bool used;
    };
    placed_viewport place_for_use(double width, double height);
    void restore_placement(const placed_viewport& saved);

protected:
    // Drawn through a use at this moment of the walk.
    bool used() const { return used_; }

private:
    void map_viewport();
    bool outermost() const { return !parent() || !parent()->parent(); }

    double x_ = 0;
    double y_ = 0;
    double width_ = 0;  // as the document size: a percentage counts as not given
    double height_ = 0;
    double port_width_ = 0; // the viewport's size, percentages resolved
    double port_height_ = 0;
    bool width_given_ = false;
    bool height_given_ = false;
    bool has_view_box_ = false;
    bool clips_ = true;
    bool used_ = false;
    // The outermost svg whose viewport, not its view box, is the texture's.
    bool frames_viewport_ = false;
    agg::rect_d port_{0, 0, -1, -1}; // the viewport in the parent's user space
    view_box box_;
    aspect_ratio ratio_;
};

// Content drawn only through a use, as a nested viewport the use's width
// and height size (the enclosing viewport's when the use gives none).
// The size percentages are of for what `e` holds or draws: that of the
// nearest svg (or symbol) around it that has one, as a use drawing it
// places it at this moment; false when none has.
bool nearest_viewport_size(const element& e, double& width, double& height);

class symbol_element : public svg_element {
public:
    using svg_element::svg_element;

    const char* name() const override { return "symbol"; }
    element_kind kind() const override { return element_kind::symbol; }
    // Nothing unless a use is drawing it; never a document size.
    unsigned visit(visit_context& context) override;
};

} // namespace dorlin
