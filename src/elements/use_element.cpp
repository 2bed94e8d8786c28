/*
 * Leads the walk from a reference to the element at that row. Each visit of the target holds a
 * guard, and a target already on the walk is passed over, which ends reference cycles.
 */
#include "elements/use_element.hpp"

#include "elements/canvas_state.hpp"
#include "elements/visit_context.hpp"
#include "render/canvas.hpp"

namespace dorlin {

unsigned use_element::visit(visit_context& context)
{
    element* target = context.element_at(reference_);
    if (proxy_ || !target) return unsigned(last_index() + 1);
    // A placeholder stands for its target: the walk continues after the
    // target's subtree, whose rows follow the placeholder.
    const unsigned after = unsigned(target->last_index() + 1);
    if (target->on_walk()) return after; // a reference back into the walk
    int mode = context.mode();
    if (mode == visit_mode::prepare) {
        // Several elements may refer to one target; only the one at its recorded document position
        // prepares it.
        if (target->document_position() != index()) return after;
        visit_target(context, *target);
        return after;
    }
    if (mode == visit_mode::measure || mode == visit_mode::paint) {
        graphic_element::visit(context);
        return after;
    }
    visit_target(context, *target);
    return after;
}

unsigned use_element::visit_target(visit_context& context, element& target)
{
    // Held until the target's visit returns, so references met inside it see it as on the walk.
    walk_guard guard(target);
    context.entering(target);
    return target.visit(context);
}

unsigned use_element::render(canvas& target)
{
    element* referenced = target.element_at(reference_);
    if (!display() || !referenced || referenced->on_walk()) return unsigned(last_index() + 1);
    canvas_state own(target, *this);
    // The returned row belongs to the target's subtree and is dropped; the walk goes on after this
    // element's own rows.
    visit_target(target, *referenced);
    return unsigned(last_index() + 1);
}

} // namespace dorlin
