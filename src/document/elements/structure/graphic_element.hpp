// Base of every drawable element: its transform, its effects (filter, mask,
// clip path, group opacity), display, and a cached bounding box.
#pragma once

#include "document/elements/structure/element.hpp"
#include "base/effect_values.hpp"
#include "document/transform_about_origin.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <vector>

namespace dorlin {

class attribute_record;
class canvas;

class graphic_element : public element {
public:
    using element::element;

    // "transform", "transform-origin", "transform-box", "display",
    // "filter", "mask", "clip-path", "opacity", "mix-blend-mode",
    // "isolation" and the presentation attributes; anything else as a
    // plain element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    unsigned visit(visit_context& context) override;
    bool in_family(element_family f) const override { return f == element_family::graphic; }
    // Draws the element through the canvas; returns the row after its
    // subtree.
    virtual unsigned render(canvas& target) = 0;

    // The untransformed bounds once measured (compile/element_bounds),
    // empty until then.
    const agg::rect_d& cached_bounds() const { return bounding_box_; }
    void set_cached_bounds(const agg::rect_d& box) { bounding_box_ = box; }

    // Copies the element's own entries with slots 0..23 over the record, in
    // order, so the last writer of a slot wins.
    void apply_own_attributes(const visit_context& context, attribute_record& record) const;

    // The transform as it applies, about the transform origin, and then
    // shifted.
    const agg::trans_affine& transform() const { return transform_; }
    // A matrix that stands for the transform as it is, as an svg's mapping
    // of its viewport, until the transform is next declared or turned.
    void set_transform(const agg::trans_affine& m) { transform_ = m; }
    // Moves the element by (x, y) in its parent's space, after its
    // transform, as a use's x and y do.
    void shift(double x, double y);

    // Whether the transform origin, or a percentage of the transform, is of
    // the element's own box (fill-box or stroke-box), which is known only
    // once it is measured.
    bool origin_in_own_box() const { return origin_.in_own_box(); }
    bool origin_of_stroke_box() const { return origin_.of_stroke_box(); }
    // Places the origin in `box`, the element's untransformed fill or
    // stroke box, and turns the transform about it, its percentages of
    // that box; whether the transform changed.
    bool place_origin_in(const agg::rect_d& box);

    bool display() const { return display_; }
    void set_display(bool on) { display_ = on; }
    // Whether its systemLanguage, requiredFeatures and requiredExtensions
    // all pass; display doesn't enter into it.
    bool conditions_pass() const { return conditions_pass_; }

    // Element-table rows of the effects, -1 for none.
    int filter() const { return filter_; }
    void set_filter(int index)
    {
        filter_ = index;
        filter_list_.clear();
    }
    int mask() const { return mask_; }
    void set_mask(int index) { mask_ = index; }
    int clip_path() const { return clip_path_; }
    void set_clip_path(int index) { clip_path_ = index; }
    int opacity() const { return opacity_; }
    void set_opacity(int index) { opacity_ = index; }
    // How the element's group is laid onto what lies below it: its own
    // blend mode, whichever opacity element (its own, or an override's)
    // sets the group's cover.
    blend_mode blend() const { return compositing_.blend; }
    // "mix-blend-mode" or "isolation" written as "inherit" takes the
    // parent's value once the whole document is read (a sheet may set the
    // parent's); the loader calls this in document order, so that a chain
    // of them inherits down.
    void take_inherited_compositing(loader_services& loader);

private:
    // "filter": a reference to a filter element, or a list of filter
    // functions, which makes an element of its own.
    void read_filter(loader_services& loader, const char* value);
    // Whether every filter a list borrows from names a filter.
    bool filter_list_resolves(const canvas& target) const;
    unsigned visit_effects(canvas& target);
    // The transform turned about the origin as now placed, then shifted.
    void turn();
    unsigned apply_override(visit_context& context);

    agg::trans_affine transform_;
    // The declared transform and the origin it turns about.
    transform_about_origin origin_;
    double shift_x_ = 0.0, shift_y_ = 0.0;
    agg::rect_d bounding_box_{0, 0, -1, -1};
    bool display_ = true;
    bool conditions_pass_ = true;
    int filter_ = -1;
    // The filters of a list of more than one, first applied first;
    // `filter_` is then the last. Empty otherwise.
    std::vector<int> filter_list_;
    int mask_ = -1;
    int clip_path_ = -1;
    int opacity_ = -1;
    // How the element's group is laid onto what lies below it; opacity_
    // is the group element made from these, once any differs from the
    // initial values, and made again as each is read, whatever their order.
    group_compositing compositing_;
    bool inherits_blend_ = false;
    bool inherits_isolation_ = false;
};

} // namespace dorlin
