#include "compile/box_origins.hpp"

#include "compile/element_bounds.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"

namespace dorlin {

void place_box_origins(const visit_context& rows, int first, int last)
{
    for (int row = last; row >= first; --row) {
        auto* e = static_cast<graphic_element*>(rows.element_at(row, element_family::graphic));
        if (!e || !e->origin_in_own_box()) continue;
        agg::rect_d box = e->origin_of_stroke_box() ? stroke_bounding_box(*e) : bounding_box(*e);
        // Nothing drawn has a box of no size where its user space starts.
        if (!(box.x1 <= box.x2 && box.y1 <= box.y2)) box = agg::rect_d(0, 0, 0, 0);
        e->place_origin_in(box);
        // Boxes measured before the element turned no longer hold.
        for (element* up = e->parent(); up; up = up->parent())
            if (auto* g = kind_cast<graphic_element>(up, element_family::graphic))
                g->set_cached_bounds(agg::rect_d(0, 0, -1, -1));
    }
}

} // namespace dorlin
