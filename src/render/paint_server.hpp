// Base of the paint servers (gradients and patterns): elements of kind
// "painter" that colour runs of device pixels for a fill or a stroke.
//
// Four matrices take a device pixel to the server's canonical space: the
// inverse of the current transform (device to user space), the inverse of
// the server's own transform attribute (C), the inverse of the element-box
// mapping for bounding-box units (B), and the server's geometry (A). The
// canvas sets the transform and opacity before each use, lets the server
// prepare once the path has cells, and asks it for the colours of every
// span. A server that is not usable paints nothing.
#pragma once

#include "elements/element.hpp"
#include "render/color.hpp"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <cstring>

namespace dorlin {

class document_loader;

class paint_server : public element {
public:
    using element::element;

    // Mode 1 prepares the server once; measuring and drawing never draw its
    // content in place; other modes walk it as any element.
    unsigned visit(visit_context& context) override;
    bool is_a(const char* kind) const override { return std::strcmp(kind, "painter") == 0 || element::is_a(kind); }

    // Once per fill or stroke, after the path is in the rasteriser.
    virtual void prepare_spans() {}
    // `length` straight colours for the device pixels (x, y) .. (x + length - 1, y).
    virtual void generate(rgba8* /*span*/, int /*x*/, int /*y*/, unsigned /*length*/) {}
    // Bounding-box units: B maps the element's box onto the unit square.
    virtual void set_box(const agg::rect_d& box);
    // The transform from the server's user space to device pixels, and the
    // fill or stroke opacity (unclamped). Rebuilds D.
    virtual void set_transform(const agg::trans_affine& current, double opacity);
    // User-space units: no box mapping.
    virtual void reset_box();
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
    // Device to canonical space, as of the last set_transform.
    const agg::trans_affine& paint_matrix() const { return paint_; }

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
    void compose_paint_matrix(const agg::trans_affine& current, bool box_first);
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
    agg::trans_affine paint_;                     // D
    int reference_ = -1;
    bool set_up_ = false;
};

} // namespace dorlin
