// One path as the raster canvas draws it: where its vertices are, their
// extent measured once, the transform that places it, and its style typed
// and resolved. Nothing in it refers back to the document.
#pragma once

#include "base/color.hpp"
#include "base/dash_pattern.hpp"
#include "base/geometry_reader.hpp"
#include "base/path_extent.hpp"

#include <agg_trans_affine.h>

#include <cstdint>

namespace dorlin {

struct paint_source;

// How a fill or a stroke is painted.
struct paint_choice {
    enum kind_type : std::uint8_t { none, colour, server };
    kind_type kind = none;
    packed_argb argb = 0;
    double opacity = 1.0;
    // Null when the named server can't paint: nothing is drawn then.
    const paint_source* source = nullptr;
    // 0: a server maps from the drawing's own user space. n > 0: from the
    // n-th context space around the drawing, counted outwards (the paint
    // a marker or a use's content borrows lies on the element that lends
    // it).
    std::uint32_t context_level = 0;
    // A point of the drawing's context space is (shift_x, shift_y) away
    // from the same point in the lender's user space (a use's content
    // stands moved by its x and y).
    double shift_x = 0.0, shift_y = 0.0;
};

struct draw_style {
    bool fill = false;
    bool stroke = false;
    paint_choice fill_paint;
    paint_choice stroke_paint;
    bool even_odd = false;
    // The rule that decides the inside when the path is part of a clip.
    bool clip_even_odd = false;
    double width = 1.0;
    double miter_limit = 4.0;
    int line_cap = 2;
    int line_join = 2;
    double dash_offset = 0.0;
    // The dash list, null without one; `dashed` says whether it can dash
    // this path (a list it can't walk strokes solid).
    const dash_pattern* dashes = nullptr;
    bool dashed = false;
};

struct draw_item {
    geometry_ref geometry;
    path_extent extent;
    agg::trans_affine element_transform;
    draw_style style;
};

} // namespace dorlin
