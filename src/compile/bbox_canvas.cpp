#include "compile/bbox_canvas.hpp"

#include "base/path_extent.hpp"

#include <algorithm>

namespace dorlin {

bbox_canvas::bbox_canvas() : canvas(visit_mode::measure) {}

void bbox_canvas::draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record&)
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
        if (agg::is_vertex(cmd)) local.add(x, y);
    } while (!agg::is_stop(cmd));
    last_count_ = count;
    if (local.empty()) return;

    const path_box all = united(path_box{box_.x1, box_.y1, box_.x2, box_.y2}, local);
    box_ = agg::rect_d(all.x1, all.y1, all.x2, all.y2);
    total_count_ += count;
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
    has_document_box_ = true;
    document_box_ = box;
}

} // namespace dorlin
