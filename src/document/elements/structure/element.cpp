/*
 * Registers ids, records where each subtree ends and walks subtrees by row number. The end tag
 * fixes last_index_, which the walks use as their bound. Each visit returns the row where its
 * caller continues, so a parent can step over a whole subtree at once.
 */
#include "document/elements/structure/element.hpp"

#include "document/loader_services.hpp"
#include "document/element_table.hpp"
#include "document/attribute_table.hpp"
#include "document/visit_context.hpp"

#include <cstring>

namespace dorlin {

void element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    // "color" is kept by every element, as the colour its own colour
    // properties name with "currentColor".
    if (std::strcmp(name, "color") == 0) loader.parse_presentation(*this, name, value);
    if (std::strcmp(name, "id") != 0) return;
    // Only a direct defs parent counts, not one further up.
    bool in_defs = parent_ && parent_->is_a(element_kind::defs);
    loader.register_id(*this, value, in_defs, true);
}

void element::character_data(loader_services&, const char*, int) {}

void element::end_element(loader_services& loader)
{
    // With 8 rows in the table the subtree ends at row 7.
    last_index_ = int(loader.rows()) - 1;
    ++end_count_;
}

unsigned element::visit(visit_context& context)
{
    if (context.resolves_only()) return unsigned(last_index_ + 1);
    if (context.mode() == visit_mode::override_attributes) {
        // A context's class is tested, not assumed from its mode (visit_context).
        auto* o = dynamic_cast<override_context*>(&context);
        if (!o) return unsigned(last_index_ + 1);
        // The scan goes on after a match, so repeated entries of one slot are all replaced.
        for (int i = first_attribute_; i != -1 && i <= last_attribute_; ++i) {
            attribute_entry* a = context.attribute_at(i);
            if (a && a->slot == o->slot()) a->value = o->value();
        }
        return o->propagate() ? visit_children(context) : unsigned(last_index_ + 1);
    }
    return visit_children(context);
}

unsigned element::visit_children(visit_context& context)
{
    if (context.resolves_only()) return unsigned(last_index_ + 1);
    return walk_subtree(context);
}

unsigned element::walk_subtree(visit_context& context)
{
    int first = first_child_index();
    // Without children, i starts past last_index_ and the loop is skipped.
    unsigned i = first == -1 ? unsigned(last_index_ + 1) : unsigned(first);
    while (int(i) <= last_index_) {
        element* e = context.element_at(int(i));
        if (e && !e->has_document_position()) {
            context.entering(*e);
            // Every child ends past its own row; a walk never goes back.
            unsigned next = e->visit(context);
            // If a child at row 5 returns 5 or less, the walk goes on at 6, so the loop still
            // ends.
            i = next > i ? next : i + 1;
        } else {
            ++i;
        }
    }
    return i;
}

void element::visit_ancestors(visit_context& context)
{
    if (!context.resolves_only()) return;
    if (parent_) parent_->visit_ancestors(context);
    // Coming after the recursion, this runs from the root downwards. The base visit does not
    // descend in these modes, so siblings are left out.
    visit(context);
}

} // namespace dorlin
