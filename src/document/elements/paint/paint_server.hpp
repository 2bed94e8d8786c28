// Base of the paint servers (gradients and patterns): the elements of the
// painter family that colour runs of device pixels for a fill or a stroke.
//
// A server keeps what its attributes and the servers its xlink:href names
// give it: its units, its geometry (A, the mapping of its own space onto
// canonical space) and the inverse of its transform attribute (C). The
// compile places it on the box of each element that paints with it and
// makes a paint source of it as placed; a server that is not usable
// paints nothing.
#pragma once

#include "document/elements/structure/element.hpp"
#include "document/transform_about_origin.hpp"
#include "base/color.hpp"
#include "base/paint_space.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <cstring>

namespace dorlin {

class loader_services;

class paint_server : public element {
public:
    using element::element;

    // "transform-origin" and "transform-box", which turn the server's
    // transform attribute about the origin; anything else as a plain
    // element. A server has no geometry of its own: its own box is empty,
    // at 0 0 of its user space.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Mode 1 prepares the server once; measuring and drawing never draw its
    // content in place; other modes walk it as any element.
    unsigned visit(visit_context& context) override;
    bool in_family(element_family f) const override { return f == element_family::painter; }

    // Takes unset values from the server its xlink:href names.
    virtual void inherit(visit_context& context, paint_server& other);
    // The one-time preparation after loading.
    virtual void prepare(visit_context& context);

    // Whether the server can paint.
    bool prepared() const { return prepared_; }
    // Whether the one-time preparation has run.
    bool set_up() const { return set_up_; }
    // Whether the server's geometry or content is in bounding-box units.
    bool uses_box() const { return units_ == box_units || content_units_ == box_units; }

    int units() const { return units_; }
    int content_units() const { return content_units_; }
    int reference() const { return reference_; }
    // A and C; C all zero when unset.
    const agg::trans_affine& geometry_matrix() const { return geometry_; }
    const agg::trans_affine& user_transform() const { return user_; }

    static constexpr int box_units = 1;
    static constexpr int user_units = 0;
    static constexpr int unset_units = -1;

protected:
    // "objectBoundingBox" and "userSpaceOnUse"; other text leaves `units`.
    static void read_units(const char* value, int& units);
    // The transform attribute, turned about the origin and kept inverted.
    void read_user_transform(const char* value);
    // Units, content units and C where this server has none of its own.
    void inherit_units_and_transform(const paint_server& other);
    // Steps every server shares: inherit from the referenced server
    // (preparing it first), default the units, prepare the own subtree.
    // A reference back into a chain being prepared is not followed.
    void set_up_once(visit_context& context);
    void set_reference(int index) { reference_ = index; }
    void set_geometry_matrix(const agg::trans_affine& m) { geometry_ = m; }
    void set_user_transform(const agg::trans_affine& m) { user_ = m; }
    // The row after the server's subtree.
    unsigned after() const { return unsigned(last_index() + 1); }

    int units_ = unset_units;
    int content_units_ = unset_units;
    bool prepared_ = false;

private:
    void turn_user_transform();

    agg::trans_affine geometry_;                  // A
    // The transform attribute as read (whether there is one), and the
    // origin it turns about.
    bool has_declared_ = false;
    transform_about_origin origin_;
    agg::trans_affine user_{0, 0, 0, 0, 0, 0};    // C, all zero: unset
    int reference_ = -1;
    bool set_up_ = false;
};

} // namespace dorlin
