// A marker: content drawn at the vertices of the paths that name it, never
// where it stands. Its content sits in a viewport of markerWidth by
// markerHeight (in stroke widths, or in user units), showing its view box,
// placed so that (refX, refY) of the content lands on the vertex, and turned
// by its orientation. It clips to that viewport unless its overflow is
// visible or auto, as a nested svg does.
#pragma once

#include "document/elements/structure/group_element.hpp"
#include "syntax/viewport_reader.hpp"

namespace dorlin {

class canvas;

class marker_element : public group_element {
public:
    using group_element::group_element;

    // "markerWidth", "markerHeight", "refX", "refY", "viewBox",
    // "preserveAspectRatio", "markerUnits", "orient", "overflow"; the rest
    // as a g.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // The content is neither drawn nor measured where the marker stands.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "marker"; }
    element_kind kind() const override { return element_kind::marker; }

    // Walks the content through the canvas, in the content's coordinates.
    void draw_content(canvas& on);

    // False when a size or the view box has no area: nothing is drawn.
    // Display doesn't enter into it: a marker is drawn only where placed.
    bool shows_something() const;
    // Whether the placement scales by the referencing stroke's width.
    bool in_stroke_widths() const { return stroke_widths_; }
    // The angle a marker turns to at a vertex whose path direction is
    // `path_angle`, both in radians; `start` when marker-start places it.
    double angle_at(double path_angle, bool start) const;

    // The content's coordinates in the placed marker's, whose origin is the
    // vertex: the view box on the viewport, the reference point moved onto
    // the origin.
    agg::trans_affine content_transform() const;
    bool clips() const { return clips_; }
    // The viewport in the placed marker's coordinates.
    agg::rect_d clip_rectangle() const;

private:
    enum class orientation { angle, automatic, automatic_start_reverse };

    // Where the reference point lands in the viewport.
    void reference_in_viewport(double& x, double& y) const;

    double width_ = 3;
    double height_ = 3;
    double ref_x_ = 0;
    double ref_y_ = 0;
    bool has_view_box_ = false;
    bool empty_view_box_ = false;
    view_box box_;
    aspect_ratio ratio_;
    bool stroke_widths_ = true;
    bool clips_ = true;
    orientation orient_ = orientation::angle;
    double angle_ = 0; // radians
};

} // namespace dorlin
