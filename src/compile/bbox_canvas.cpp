/*
 * Measures drawing by reading flattened vertices until the stop command and growing one running
 * box with them. A path's total transform is set first, because the finiteness check, the
 * flattening scale and the stroke pass all depend on it. The stroke pass reads the same path again
 * and widens the same box, while the document's reported size and view box are kept apart from it.
 */
#include "compile/bbox_canvas.hpp"

#include "base/path_extent.hpp"

#include "document/attribute_record.hpp"

#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>

#include <algorithm>

namespace dorlin {

bbox_canvas::bbox_canvas() : canvas(visit_mode::measure) {}

void bbox_canvas::draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& record)
{
    update_total_transform(element_transform);

    // Geometry that is not all numbers widens nothing, and huge geometry is
    // flattened no finer than the canvases ever draw it.
    const path_extent extent = measure_path(source_link(), start);
    if (!extent.finite || !extent.control_box.transformed(total_transform()).finite()) return;
    curve().approximation_scale(flattening_scale(1.0, extent.control_box.extent()));

    path_box local;
    int count = 0;
    double x = 0.0, y = 0.0;
    unsigned cmd;
    curve_->rewind(start);
    do {
        cmd = curve_->vertex(&x, &y);
        ++count;
        // Commands such as end_poly carry no point, so their x and y must not widen the box.
        if (agg::is_vertex(cmd)) local.add(x, y);
    } while (!agg::is_stop(cmd));
    last_count_ = count;
    if (local.empty()) return;

    const path_box all = united(path_box{box_.x1, box_.y1, box_.x2, box_.y2}, local);
    box_ = agg::rect_d(all.x1, all.y1, all.x2, all.y2);
    total_count_ += count;
    if (strokes_included_) add_stroke(start, record);
}

// The outline is stroked in user space, where the width is, and moved to
// the device after.
void bbox_canvas::add_stroke(unsigned start, const attribute_record& record)
{
    // Written as a negated comparison so that a NaN width is refused along with zero and negative
    // ones.
    const double width = record.number(slot::stroke_width);
    if (!record.flag(slot::stroke_on) || !(width > 0.0)) return;
    agg::conv_stroke<curve_type> outline(curve());
    outline.width(width);
    outline.line_cap(record.code(slot::stroke_linecap) == agg::butt_cap     ? agg::butt_cap
                     : record.code(slot::stroke_linecap) == agg::square_cap ? agg::square_cap
                                                                            : agg::round_cap);
    // A miter past the limit falls back to a bevel with miter_join_revert, where the library's
    // plain miter_join would cut it off further out; unknown codes become round.
    const int join = record.code(slot::stroke_linejoin);
    outline.line_join(join == agg::miter_join ? agg::miter_join_revert
                      : join == agg::bevel_join ? agg::bevel_join
                                                : agg::round_join);
    outline.miter_limit(record.number(slot::stroke_miterlimit));
    // The converter keeps a pointer to this transform, so the named copy has to outlive the
    // reading loop.
    agg::trans_affine to_device = total_transform();
    agg::conv_transform<agg::conv_stroke<curve_type>> moved(outline, to_device);
    path_box local;
    double x = 0.0, y = 0.0;
    unsigned cmd;
    // The fill pass has read the path to its stop, so it is rewound here; these reads don't enter
    // the vertex counts.
    moved.rewind(start);
    do {
        cmd = moved.vertex(&x, &y);
        if (agg::is_vertex(cmd)) local.add(x, y);
    } while (!agg::is_stop(cmd));
    if (local.empty()) return;
    const path_box all = united(path_box{box_.x1, box_.y1, box_.x2, box_.y2}, local);
    box_ = agg::rect_d(all.x1, all.y1, all.x2, all.y2);
}

void bbox_canvas::report_document_size(double width, double height)
{
    if (has_document_box_) return; // the view box frames the document
    has_document_size_ = true;
    document_width_ = width;
    document_height_ = height;
}

void bbox_canvas::report_document_box(const agg::rect_d& box)
{
    // From here on size reports are ignored, but a size stored earlier stays; a later box replaces
    // this one.
    has_document_box_ = true;
    document_box_ = box;
}

} // namespace dorlin
