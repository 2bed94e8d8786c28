// The render context handed down the tree. Groups change the transform and
// the attribute record for their children and restore them afterwards;
// shapes draw through draw_path.
#pragma once

#include "elements/attribute_record.hpp"
#include "elements/visit_context.hpp"
#include "render/path_storage.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

class canvas : public visit_context {
public:
    explicit canvas(int mode, attribute_table* attributes = nullptr, element_table* elements = nullptr)
        : visit_context(mode, attributes, elements)
    {
    }

    canvas* target_canvas() override { return this; }

    // Draws one path of the path source: `start` is its first vertex, the
    // element transform applies before base_transform, `record` is the
    // element's effective presentation state.
    virtual void draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& record) = 0;

    // The path storage that draw_path reads by default.
    virtual void set_path_storage(const path_storage* storage) = 0;

    // An svg element that gives the document its size reports it here
    // during measuring; canvases that don't measure ignore it.
    virtual void report_document_size(double /*width*/, double /*height*/) {}

    attribute_record& record() { return record_; }
    const attribute_record& record() const { return record_; }

    const agg::trans_affine& base_transform() const { return base_transform_; }
    void set_base_transform(const agg::trans_affine& m) { base_transform_ = m; }

    // Row of the effect (filter, mask, clip path, opacity) being applied
    // at this level, -1 for none.
    int current_effect() const { return current_effect_; }
    void set_current_effect(int index) { current_effect_ = index; }

private:
    attribute_record record_;
    agg::trans_affine base_transform_;
    int current_effect_ = -1;
};

} // namespace dorlin
