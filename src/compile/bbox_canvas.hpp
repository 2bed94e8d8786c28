// The canvas that draws nothing: it collects the box of everything drawn
// through it, in its device space (the document's user space unless a base
// transform is set). The box covers the flattened geometry only, unless
// strokes are asked for; effects are never in it.
#pragma once

#include "compile/text/text_drawing.hpp"
#include "document/canvas.hpp"

#include <agg_basics.h>

namespace dorlin {

class bbox_canvas : public canvas {
public:
    bbox_canvas();

    void draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& record) override;
    unsigned draw_text(text_container& text) override { return lay_out_text(text, *this); }
    void report_document_size(double width, double height) override;
    void report_document_box(const agg::rect_d& box) override;

    // Whether the outlines of strokes count too, as the stroker draws them
    // undashed; off at first.
    void set_strokes_included(bool on) { strokes_included_ = on; }

    // (0, 0, -1, -1) until something with vertices is drawn.
    const agg::rect_d& box() const { return box_; }
    bool empty() const { return !(box_.x1 <= box_.x2 && box_.y1 <= box_.y2); }

    // Vertex reads of the last draw_path, the final stop included, and of
    // all of them.
    int last_count() const { return last_count_; }
    int total_count() const { return total_count_; }

    // The size the last svg element at the origin reported, if any.
    bool has_document_size() const { return has_document_size_; }
    double document_width() const { return document_width_; }
    double document_height() const { return document_height_; }
    // The outermost svg's view box, if it has one.
    bool has_document_box() const { return has_document_box_; }
    const agg::rect_d& document_box() const { return document_box_; }

private:
    void add_stroke(unsigned start, const attribute_record& record);

    bool strokes_included_ = false;
    agg::rect_d box_{0.0, 0.0, -1.0, -1.0};
    transformed_curve_type* curve_ = &transformed_curve();
    int last_count_ = 0;
    int total_count_ = 0;
    bool has_document_size_ = false;
    double document_width_ = 0.0;
    double document_height_ = 0.0;
    bool has_document_box_ = false;
    agg::rect_d document_box_{0.0, 0.0, -1.0, -1.0};
};

} // namespace dorlin
