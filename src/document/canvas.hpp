// The render context handed down the tree. Groups change the transform and
// the attribute record for their children and restore them afterwards;
// shapes, glyph runs and effect inputs draw through draw_path.
//
// The canvas owns the front of the geometry pipeline that walking canvases
// share: the path source link, the curve flattener reading through it, and
// the flattened curve moved to the device by the total transform.
#pragma once

#include "document/attribute_record.hpp"
#include "document/visit_context.hpp"
#include "base/path_source.hpp"
#include "document/placed_image.hpp"
#include "base/path_storage.hpp"
#include "base/path_storage_reader.hpp"

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>
#include <agg_trans_affine.h>

namespace dorlin {

class effect_element;
class graphic_element;
class marker_element;
class text_container;

class canvas : public visit_context {
public:
    using curve_type = agg::conv_curve<path_source_link>;
    using transformed_curve_type = agg::conv_transform<curve_type>;

    explicit canvas(visit_mode mode, attribute_table* attributes = nullptr, element_table* elements = nullptr)
        : visit_context(mode, attributes, elements)
    {
    }

    canvas* target_canvas() override { return this; }

    // Draws one path of the path source: `start` is its first vertex, the
    // element transform applies before base_transform, `record` is the
    // element's effective presentation state.
    virtual void draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& record) = 0;
    // Draws a picture. `start` is the path of the rectangle it shows in,
    // which is all that canvases measuring bounds see of it.
    virtual void draw_image(unsigned start, const agg::trans_affine& element_transform, attribute_record& record,
                            const placed_image& /*image*/)
    {
        draw_path(start, element_transform, record);
    }

    // Lays out a text or textPath element (its display already checked)
    // and draws its glyphs through draw_path; answers the row after its
    // subtree. Text layout is the compile's: each canvas hands the element
    // to it.
    virtual unsigned draw_text(text_container& text) = 0;

    // The path storage that draw_path reads by default.
    virtual void set_path_storage(const path_storage* storage) { storage_reader_.attach(storage); }
    // The storage the default path source reads, null until set; an
    // offscreen canvas drawing for an element takes it from the canvas below.
    const path_storage* path_storage_in_use() const { return storage_reader_.storage(); }

    // An svg element that gives the document its size reports it here
    // during measuring; canvases that don't measure ignore it.
    virtual void report_document_size(double /*width*/, double /*height*/) {}
    // The outermost svg's view box: the texture box, and no size reported
    // after it counts.
    virtual void report_document_box(const agg::rect_d& /*box*/) {}

    attribute_record& record() { return record_; }
    const attribute_record& record() const { return record_; }

    const agg::trans_affine& base_transform() const { return base_transform_; }
    void set_base_transform(const agg::trans_affine& m) { base_transform_ = m; }

    // When set, paint servers get this transform instead of the total one
    // (text points it at its own for the duration of its glyphs).
    const agg::trans_affine* paint_transform() const { return paint_transform_; }
    virtual void set_paint_transform(const agg::trans_affine* m) { paint_transform_ = m; }

    // An element's own state (transform and attributes) has just been laid
    // over the canvas's, for its content; and is about to be taken off.
    // The compile of the render tree opens and closes a group here.
    virtual void enter_state(const graphic_element& /*owner*/) {}
    virtual void leave_state() {}
    // What is drawn until end_viewport_clip() shows only inside `port`, a
    // rectangle of the current base transform's user space (a nested
    // viewport); canvases that only measure ignore it.
    virtual void begin_viewport_clip(const agg::rect_d& /*port*/) {}
    virtual void end_viewport_clip() {}
    // What is drawn in between is one piece of an effect's content, which
    // a filter step draws on its own (feImage's element).
    virtual void begin_piece() {}
    virtual void end_piece() {}
    // Records the use of an effect on `target` (cover 1..255) and returns
    // true, on a canvas that keeps effects as such (the compile); others
    // return false and are drawn the element as it is.
    virtual bool record_effect(effect_element& /*effect*/, graphic_element& /*target*/, unsigned /*cover*/)
    {
        return false;
    }

    // A use draws its target through these: place_shared may put down a
    // copy of the target already drawn in the same state (true: the target
    // is not visited), begin_shared and end_shared bracket a visit that may
    // be kept for such copies. A reference the walk refuses to follow is
    // reported, since what is drawn then depends on the walk's way there.
    virtual bool place_shared(const element& /*target*/) { return false; }
    virtual void begin_shared(const element& /*target*/) {}
    virtual void end_shared(const element& /*target*/) {}
    virtual void reference_refused() {}
    // Draws a marker's content through `placement` and then the transform
    // of `path`, the element that places it: together they map the placed
    // marker's coordinates (origin on the vertex) into the current user
    // space. The path, drawing in `record`, lends its fill and stroke to
    // the marker's content. Canvases that don't draw markers ignore it.
    virtual void place_marker(marker_element& /*marker*/, const agg::trans_affine& /*placement*/,
                              graphic_element& /*path*/, const attribute_record& /*record*/)
    {
    }
    // `owner` (a use), whose state is the current one, lends its fill and
    // stroke to what is drawn until end_lending(), which stands moved by
    // `moved` after the owner's transform (its x and y); canvases that
    // don't paint ignore it.
    virtual void begin_lending(graphic_element& /*owner*/, const agg::point_d& /*moved*/) {}
    virtual void end_lending() {}
    // The element about to draw with `record` names the servers its fill
    // and its stroke paint with; canvases that make paint sources place
    // them on the element, the others ignore it.
    virtual void place_paint(const attribute_record& /*record*/, graphic_element& /*owner*/) {}
    // Whether only the geometry of what is drawn counts (a clip path's
    // content): effects that would hide an element still draw it.
    virtual bool geometry_only() const { return false; }

    // Where draw_path reads geometry: the document's path storage unless
    // text points it at a glyph outline for one draw.
    vertex_source* path_source() const { return source_.source(); }
    void set_path_source(vertex_source* source) { source_.attach(source); }
    vertex_source* storage_source() { return &storage_reader_; }

    // Element transform x base transform of the last draw_path.
    const agg::trans_affine& total_transform() const { return total_transform_; }

    // Row of the effect (filter, mask, clip path, opacity) being applied
    // at this level, -1 for none.
    int current_effect() const { return current_effect_; }
    void set_current_effect(int index) { current_effect_ = index; }

protected:
    // The element transform applies first, then the base transform.
    void update_total_transform(const agg::trans_affine& element_transform)
    {
        total_transform_ = element_transform;
        total_transform_.multiply(base_transform_);
    }

    // The converters that move geometry to the device hold this matrix.
    agg::trans_affine& mutable_total_transform() { return total_transform_; }
    path_source_link& source_link() { return source_; }
    curve_type& curve() { return curve_; }
    transformed_curve_type& transformed_curve() { return transformed_curve_; }

private:
    attribute_record record_;
    agg::trans_affine base_transform_;
    const agg::trans_affine* paint_transform_ = nullptr;
    path_storage_reader storage_reader_;
    path_source_link source_{&storage_reader_};
    agg::trans_affine total_transform_;
    curve_type curve_{source_};
    transformed_curve_type transformed_curve_{curve_, total_transform_};
    int current_effect_ = -1;
};

} // namespace dorlin
