// The effect element behind "filter", and the base of clip paths, masks and
// group opacity: its region, its units and its primitives, which the
// compile makes into one effect program. Applied, the program renders the
// element offscreen over the effect region, lets the steps work on named
// buffers, and lays the result onto the canvas.
#pragma once

#include "base/effect_values.hpp"
#include "document/colour_property.hpp"
#include "document/elements/structure/effect_element.hpp"

#include <memory>

namespace dorlin {

class canvas;

class filter_element : public effect_element {
public:
    using effect_element::effect_element;

    // "filterUnits", "primitiveUnits", "xlink:href" and the region's "x",
    // "y", "width", "height" (fractions for percentages); anything else as
    // a plain element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Prepare resolves the element; in the filter mode it runs the
    // primitives; measuring and painting pass it by, since its content is
    // drawn only for the elements that use it.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "filter"; }
    element_kind kind() const override { return element_kind::filter; }
    bool in_family(element_family f) const override
    {
        return f == element_family::filter || effect_element::in_family(f);
    }
    void render_with_effect(graphic_element& target, canvas& on, unsigned cover) override;
    void draw_content(canvas& on) override;
    bool drawing_own_content() const override { return drawing_content_; }
    // Whether the content drawn takes `child`, a child of this element.
    virtual bool draws_child(const element&, const visit_context&) const { return true; }

    // How far the effect region may reach beyond the canvas's draw area, as
    // a scale of that area about its centre.
    virtual double region_scale() const { return 2.0; }
    // Whether the effect's region is all the element draws rather than a
    // box about its geometry: an effect without a region of its own
    // (group opacity, a clip path) must not cut a stroke that reaches
    // further than the box's margin, nor drop a line whose box is flat.
    virtual bool region_is_drawing() const { return false; }

    // Takes each of the units and the region's x, y, width and height that
    // this element doesn't give from `from`, which holds its own or those
    // it took along its reference chain.
    void inherit(const filter_element& from);
    // Resolves the referenced element first, inherits, applies the defaults
    // and prepares the children. Once; a reference chain that comes back to
    // an element being resolved stops there.
    void resolve(visit_context& context);


    int reference() const { return reference_; }
    int region_units() const { return region_units_; }
    int content_units() const { return content_units_; }
    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool degenerate_region() const;
    // The region's units and x, y, width, height for an element whose
    // nearest viewport is `viewport_width` x `viewport_height`: a mask's
    // percentages in user space are of the viewport of the element it is
    // applied to, not of the mask's own. x(), y() ... hold it for the
    // viewport around the effect element itself.
    struct placed_region {
        int units = effect_units::object_bounding_box;
        double sides[4] = {-0.1, -0.1, 1.2, 1.2};
    };
    placed_region region_in(double viewport_width, double viewport_height) const;
    // Whether a side of the region is a share of the viewport.
    bool region_of_viewport() const;
    // "color-interpolation-filters" for the primitives that don't set it,
    // the element's own or, once resolved, the nearest ancestor's: a
    // color_space, -1 when none sets it.
    int color_interpolation() const { return color_interpolation_; }
    // The element's own "flood-color" or "lighting-color" (by name), which
    // a primitive's "inherit" takes; null for any other name.
    const colour_property* own_colour(const char* name) const;

protected:
    void set_region_units(int units)
    {
        given_.units[0] = region_units_ = units;
        given_.given[4] = true;
    }
    // "objectBoundingBox" or "userSpaceOnUse" into the units; other words
    // leave them unchanged.
    void read_region_units(const char* value);
    void read_content_units(const char* value);
    // Whether each side of the region nobody gives takes its own default
    // (x and y -10 %, width and height 120 %), and percentages in user
    // space are of the viewport (that of the element the effect applies
    // to; `viewport` the size around the effect element, which x(), y() ...
    // are resolved in); otherwise a missing side is 0, a region without
    // area is the box's default, and percentages are fractions in any
    // units.
    virtual bool defaults_each_side() const { return false; }
    void set_viewport(double width, double height)
    {
        viewport_[0] = width;
        viewport_[1] = height;
    }
    // Registers `step` (made with this element as its parent) as the
    // next row, a child of this element, and runs its end step; the
    // element's own end step then takes it into its subtree.
    void append_step(loader_services& loader, std::unique_ptr<element> step);

private:
    // In the filter mode: the primitives of this element, or those of the
    // referenced filter when this one has no children.
    unsigned process(visit_context& context);
    // The nearest ancestor's "color-interpolation-filters" where the
    // element has none: the property is inherited through the document.
    void inherit_color_interpolation(const visit_context& context);

    int reference_ = -1;
    int region_units_ = effect_units::unset;
    int content_units_ = effect_units::unset;
    double x_ = 0.0;
    double y_ = 0.0;
    double width_ = 0.0;
    double height_ = 0.0;
    // What the element gives itself or has taken along its reference
    // chain, before the defaults fill in the rest: x, y, width, height,
    // then the region and content units.
    struct given_attributes {
        bool given[6] = {};
        double sides[4] = {};
        bool percent[4] = {}; // the side is a percentage, as a fraction
        int units[2] = {effect_units::unset, effect_units::unset};
    } given_;
    int color_interpolation_ = -1;
    double viewport_[2] = {0, 0};
    // Once resolved: the region's units and sides before the viewport
    // scales them, and which sides it scales.
    int given_units_ = effect_units::object_bounding_box;
    double given_sides_[4] = {0, 0, 0, 0};
    bool of_viewport_[4] = {false, false, false, false};
    colour_property flood_colour_;
    colour_property lighting_colour_;
    // Guards against a reference chain that loops while resolving, and
    // against the effect being used inside its own content while that is
    // compiled.
    bool resolving_ = false;
    bool drawing_content_ = false;
};

} // namespace dorlin
