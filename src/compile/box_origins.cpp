#include "compile/box_origins.hpp"

#include "compile/element_bounds.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"

namespace dorlin {

namespace {

// One pass over the rows, last to first; whether any origin moved.
bool place_once(const visit_context& rows, int first, int last)
{
    bool moved = false;
    for (int row = last; row >= first; --row) {
        auto* e = static_cast<graphic_element*>(rows.element_at(row, element_family::graphic));
        if (!e || !e->origin_in_own_box()) continue;
        agg::rect_d box = e->origin_of_stroke_box() ? stroke_bounding_box(*e) : bounding_box(*e);
        // Nothing drawn has a box of no size where its user space starts.
        if (!(box.x1 <= box.x2 && box.y1 <= box.y2)) box = agg::rect_d(0, 0, 0, 0);
        if (!e->place_origin_in(box)) continue;
        moved = true;
        // Boxes measured before the element turned no longer hold.
        for (element* up = e->parent(); up; up = up->parent())
            if (auto* g = kind_cast<graphic_element>(up, element_family::graphic))
                g->set_cached_bounds(agg::rect_d(0, 0, -1, -1));
    }
    return moved;
}

} // namespace

void place_box_origins(const visit_context& rows, int first, int last)
{
    // A use measures its target wherever that stands, which may be a row
    // placed after it: while a pass moves an origin, the boxes measured
    // through references are measured again, a few times at most (a
    // reference cycle draws nothing, so its box settles at once).
    constexpr int most_passes = 4;
    for (int pass = 0; pass < most_passes; ++pass) {
        if (pass > 0)
            for (int row = first; row <= last; ++row)
                if (auto* g = static_cast<graphic_element*>(rows.element_at(row, element_family::graphic)))
                    g->set_cached_bounds(agg::rect_d(0, 0, -1, -1));
        if (!place_once(rows, first, last)) return;
    }
}

} // namespace dorlin
