// Painting a path in its paint order: each of the fill and the stroke may be
// drawn on its own, as a draw of the path with the other turned off.
#pragma once

#include "document/attribute_record.hpp"
#include "document/canvas.hpp"
#include "syntax/paint_order_reader.hpp"

namespace dorlin {

// The paint order `record` holds, the normal one when it holds none.
inline unsigned paint_order_of(const attribute_record& record)
{
    return record.present(slot::paint_order) ? unsigned(record.code(slot::paint_order)) : normal_paint_order;
}

// Whether a drawing on `target` in `order` paints its layers one by one:
// walks that measure, or keep only geometry (a clip path's content), take
// each path whole, once.
inline bool paints_in_layers(const canvas& target, unsigned order)
{
    return order != normal_paint_order && target.mode() == visit_mode::paint && !target.geometry_only();
}

// Draws path `start` of the canvas's source with only the fill (layer fill)
// or only the stroke (layer stroke) of `record`.
inline void draw_paint_layer(canvas& target, unsigned start, const agg::trans_affine& element_transform,
                             const attribute_record& record, paint_layer layer)
{
    attribute_record alone = record;
    alone.set(layer == paint_layer::fill ? slot::stroke_on : slot::fill_on, 0);
    target.draw_path(start, element_transform, alone);
}

// Draws path `start` with its fill and stroke in the record's paint order
// (a path's markers are placed apart from it): one draw in the normal order.
inline void draw_in_paint_order(canvas& target, unsigned start, const agg::trans_affine& element_transform,
                                attribute_record& record)
{
    const unsigned order = paint_order_of(record);
    if (!paints_in_layers(target, order)) {
        target.draw_path(start, element_transform, record);
        return;
    }
    for (int k = 0; k < 3; ++k)
        if (const paint_layer layer = paint_layer_at(order, k); layer != paint_layer::markers)
            draw_paint_layer(target, start, element_transform, record, layer);
}

} // namespace dorlin
