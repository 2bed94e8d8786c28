/*
 * Scans the switch's rows for direct children, visits at most one, and returns the row after the
 * whole subtree whether or not anything was drawn.
 */
#include "document/elements/structure/switch_element.hpp"

#include "document/canvas_state.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"

namespace dorlin {

unsigned switch_element::render(canvas& target)
{
    const auto after = unsigned(last_index() + 1);
    if (!display() || target.resolves_only()) return after;
    canvas_state own(target, *this);
    const int first = first_child_index();
    for (int i = first; first != -1 && i <= last_index();) {
        element* e = target.element_at(i);
        if (!e || e->has_document_position()) {
            ++i;
            continue;
        }
        auto* g = kind_cast<graphic_element>(e, element_family::graphic);
        if (g && g->conditions_pass()) {
            target.entering(*e);
            e->visit(target);
            break;
        }
        // Steps over the rejected child's subtree so its descendants are never candidates: a child
        // ending at row 8 continues at 9.
        i = e->last_index() >= i ? e->last_index() + 1 : i + 1;
    }
    return after;
}

} // namespace dorlin
