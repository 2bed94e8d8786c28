// Base of the paint servers (gradients and patterns): elements of kind
// "painter" that colour runs of device pixels for a fill or a stroke.
//
// Four matrices take a device pixel to the server's canonical space: the
// inverse of the current transform (device to user space), the inverse of
// the server's own transform attribute (C), the inverse of the element-box
// mapping for bounding-box units (B), and the server's geometry (A). An
// element that paints with a server places it on its box first; the
// compile then makes a paint source of the server as placed, for the
// opacity it paints with, and tiles draw with that source. A server that is
// not usable paints nothing.
#pragma once

#include "document/elements/structure/element.hpp"
#include "base/color.hpp"
#include "compile/paint_source.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <cstring>
#include <memory>

namespace dorlin {

class document_loader;

// A server's matrices as they stand when a use is made ready: A, B and C.
struct paint_matrices {
    agg::trans_affine geometry;
    agg::trans_affine box;
    agg::trans_affine user;

    // D for a transform from the server's user space to device pixels; see
    // paint_server::compose_paint_matrix for the order.
    agg::trans_affine compose(const agg::trans_affine& current, bool box_first) const;
};

class paint_server : public element {
public:
    using element::element;

    // Mode 1 prepares the server once; measuring and drawing never draw its
    // content in place; other modes walk it as any element.
    unsigned visit(visit_context& context) override;
    bool is_a(const char* kind) const override { return std::strcmp(kind, "painter") == 0 || element::is_a(kind); }

    // Bounding-box units: B maps the element's box onto the unit square.
    virtual void set_box(const agg::rect_d& box);
    // User-space units: no box mapping.
    virtual void reset_box();
    // The box of the element about to paint, or null for a server in user
    // space: set_box or reset_box, and the box kept for make_paint's callers.
    void place_on(const agg::rect_d* box);
    bool placed_on_box() const { return placed_on_box_; }
    const agg::rect_d& placed_box() const { return placed_box_; }
    // The server as placed now, painting with `opacity` (the fill or stroke
    // opacity, unclamped); null when it can't paint.
    virtual std::shared_ptr<const paint_source> make_paint(double opacity);
    // D for a transform from the server's user space to device pixels.
    virtual agg::trans_affine paint_matrix_for(const agg::trans_affine& current) const;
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
    const agg::trans_affine& geometry_matrix() const { return geometry_; }
    const agg::trans_affine& box_matrix() const { return box_; }
    const agg::trans_affine& user_transform() const { return user_; }
    paint_matrices matrices() const { return {geometry_, box_, user_}; }

    // A matrix whose six components are all within 1e-14 of 0 is unset.
    static bool unset(const agg::trans_affine& m);
    // (0, 0) -> (x1, y1) and (1, 1) -> (x2, y2).
    static agg::trans_affine box_mapping(const agg::rect_d& box);

protected:
    static constexpr int box_units = 1;
    static constexpr int user_units = 0;
    static constexpr int unset_units = -1;

    // "objectBoundingBox" and "userSpaceOnUse"; other text leaves `units`.
    static void read_units(const char* value, int& units);
    // The transform attribute, kept inverted.
    void read_user_transform(const char* value);
    // D from the current transform: C then B for patterns, whose tile and
    // content live in the space of their transform; B then C for
    // gradients, whose transform applies within the box they are
    // stretched over.
    agg::trans_affine compose_paint_matrix(const agg::trans_affine& current, bool box_first) const;
    // Units, content units and C where this server has none of its own.
    void inherit_units_and_transform(const paint_server& other);
    // Steps every server shares: inherit from the referenced server
    // (preparing it first), default the units, prepare the own subtree.
    // A reference back into a chain being prepared is not followed.
    void set_up_once(visit_context& context);
    void set_reference(int index) { reference_ = index; }
    void set_geometry_matrix(const agg::trans_affine& m) { geometry_ = m; }
    void set_box_matrix(const agg::trans_affine& m) { box_ = m; }
    void set_user_transform(const agg::trans_affine& m) { user_ = m; }
    // The row after the server's subtree.
    unsigned after() const { return unsigned(last_index() + 1); }

    int units_ = unset_units;
    int content_units_ = unset_units;
    bool prepared_ = false;

private:
    agg::trans_affine geometry_;                  // A
    agg::trans_affine box_;                       // B
    agg::trans_affine user_{0, 0, 0, 0, 0, 0};    // C, all zero: unset
    agg::rect_d placed_box_{0, 0, -1, -1};
    int reference_ = -1;
    bool set_up_ = false;
    bool placed_on_box_ = false;
};

} // namespace dorlin
