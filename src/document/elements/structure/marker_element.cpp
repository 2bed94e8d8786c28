/*
 * Keeps a marker's viewport, reference point and orientation, and derives from them the transform,
 * clip rectangle and angle that place its content at a vertex. A drawing walk passes the marker
 * by, and draw_content draws the content instead. content_transform and clip_rectangle both start
 * from reference_in_viewport, so content and clip stay aligned with the vertex at the origin.
 */
#include "document/elements/structure/marker_element.hpp"

#include "document/elements/shapes/shape_lengths.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"
#include "base/viewport_mapping.hpp"
#include "syntax/angle_reader.hpp"

#include <cstring>

namespace dorlin {

namespace {

constexpr double pi = 3.14159265358979323846;

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

void marker_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (read_length_field(loader, *this,
                          {{"markerWidth", &width_, length_axis::horizontal},
                           {"markerHeight", &height_, length_axis::vertical},
                           {"refX", &ref_x_, length_axis::horizontal},
                           {"refY", &ref_y_, length_axis::vertical}},
                          name, value))
        return;
    if (is(name, "viewBox")) {
        // Text that isn't four numbers is ignored; a box without area shows
        // nothing.
        has_view_box_ = read_view_box(value, box_);
        // has_view_box_ stays true for a box without area, and the mappings below would still use
        // it, so shows_something has to be asked before them.
        empty_view_box_ = has_view_box_ && !box_.shows_something();
    } else if (is(name, "preserveAspectRatio")) ratio_ = read_aspect_ratio(value);
    else if (is(name, "markerUnits")) {
        if (is(value, "strokeWidth")) stroke_widths_ = true;
        else if (is(value, "userSpaceOnUse")) stroke_widths_ = false;
    } else if (is(name, "orient")) {
        // A value that is neither keyword nor a readable angle leaves the earlier orientation and
        // angle in place.
        double degrees = 0;
        if (is(value, "auto")) orient_ = orientation::automatic;
        else if (is(value, "auto-start-reverse")) orient_ = orientation::automatic_start_reverse;
        else if (read_angle(value, degrees)) {
            orient_ = orientation::angle;
            angle_ = degrees * pi / 180.0;
        }
    } else if (is(name, "overflow")) clips_ = !is(value, "visible") && !is(value, "auto");
    // A marker is placed by the path that names it, never by a transform.
    else if (is(name, "transform") || is(name, "transform-origin") || is(name, "transform-box")) return;
    else group_element::set_attribute(loader, name, value);
}

unsigned marker_element::visit(visit_context& context)
{
    if (context.draws()) return unsigned(last_index() + 1);
    return group_element::visit(context);
}

// Walks the subtree itself, since visit skips it when the context draws.
void marker_element::draw_content(canvas& on) { walk_subtree(on); }

bool marker_element::shows_something() const
{
    return width_ > 0 && height_ > 0 && !empty_view_box_;
}

double marker_element::angle_at(double path_angle, bool start) const
{
    switch (orient_) {
    case orientation::automatic: return path_angle;
    // Half a turn for marker-start alone: on a path heading at 0, it faces pi and the others 0.
    case orientation::automatic_start_reverse: return start ? path_angle + pi : path_angle;
    case orientation::angle: break;
    }
    return angle_;
}

void marker_element::reference_in_viewport(double& x, double& y) const
{
    x = ref_x_;
    y = ref_y_;
    if (has_view_box_) viewport_mapping(box_, agg::rect_d(0, 0, width_, height_), ratio_).transform(&x, &y);
}

agg::trans_affine marker_element::content_transform() const
{
    agg::trans_affine m;
    if (has_view_box_) m = viewport_mapping(box_, agg::rect_d(0, 0, width_, height_), ratio_);
    double x = 0, y = 0;
    reference_in_viewport(x, y);
    // Applied after the view box mapping, so the shift is in viewport units. A 10 by 10 view box
    // at (0, 0) on a 3 by 3 viewport scales by 0.3; a reference of (5, 5) lands on (1.5, 1.5), and
    // the shift brings it to the origin.
    m *= agg::trans_affine_translation(-x, -y);
    return m;
}

agg::rect_d marker_element::clip_rectangle() const
{
    double x = 0, y = 0;
    reference_in_viewport(x, y);
    // With the same numbers, the clip runs from (-1.5, -1.5) to (1.5, 1.5).
    return agg::rect_d(-x, -y, width_ - x, height_ - y);
}

} // namespace dorlin
