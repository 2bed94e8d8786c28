/*
 * Records presentation values as attribute entries while loading, then writes them into the
 * target's attributes in the prepare visit. Effects such as filters, masks and opacity are stored
 * as element-table rows under slots of their own. Applying needs the target's tables first, so one
 * pass finds them and later passes change them, one entry at a time.
 */
#include "document/override_element.hpp"

#include "document/loader_services.hpp"
#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/effects/filter_function_element.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"
#include "syntax/length.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

void override_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    auto is = [name](const char* s) { return std::strcmp(name, s) == 0; };
    if (is("for")) target_ = loader.resolve_reference(value);
    else if (is("propagate")) propagate_ = std::strcmp(value, "all") == 0 || std::strcmp(value, "1") == 0;
    else if (is("filter")) read_filter(loader, value);
    else if (is("mask")) loader.add_attribute(*this, slot::effect_mask, index_value(loader.resolve_reference(value)));
    else if (is("clip-path"))
        loader.add_attribute(*this, slot::effect_clip_path, index_value(loader.resolve_reference(value)));
    else if (is("opacity")) {
        // An opaque value makes no element and returns -1, and then no entry is added.
        int made = loader.make_opacity_element(*this, depth() + 1, to_fraction(value));
        if (made != -1) loader.add_attribute(*this, slot::effect_opacity, index_value(made));
    } else if (is("display")) loader.add_attribute(*this, slot::effect_display, std::strcmp(value, "none") == 0 ? 0 : 1);
    else if (!loader.parse_presentation(*this, name, value)) element::set_attribute(loader, name, value);
}

// An unreadable value, or a list that mixes functions with references, returns early and adds no
// entry. A single name becomes the row it refers to, which may still be waiting for its element.
void override_element::read_filter(loader_services& loader, const char* value)
{
    std::vector<filter_function> list;
    int row = -1;
    switch (read_filter_value(value, loader.length_basis_for(*this), list)) {
    case filter_value::unreadable: return;
    case filter_value::name: row = loader.resolve_reference(value); break;
    case filter_value::list: {
        // An entry holds one effect: a list of functions alone, which
        // makes one.
        const bool functions_only = std::none_of(list.begin(), list.end(), [](const filter_function& f) {
            return f.kind == filter_function_kind::reference;
        });
        if (!functions_only) return;
        // The functions become a series of rows, and the entry points to the last of them.
        row = make_filter_rows(loader, *this, list).back();
        break;
    }
    }
    loader.add_attribute(*this, slot::effect_filter, index_value(row));
}

unsigned override_element::visit(visit_context& context)
{
    if (context.mode() == visit_mode::prepare) {
        apply(context);
        // Returning the row after the subtree keeps the walk from entering the override's own
        // children.
        return unsigned(last_index() + 1);
    }
    // An override's entries are what it writes, not presentation of its
    // own: another override propagating through it leaves them alone.
    if (context.mode() == visit_mode::override_attributes) return unsigned(last_index() + 1);
    return element::visit(context);
}

void override_element::apply(visit_context& context)
{
    if (first_attribute() == -1) return;
    auto* target = static_cast<graphic_element*>(context.element_at(target_, element_family::graphic));
    // A target already on the walk is being visited further up, so visiting it again could recurse
    // without end. The guard marks it for the rest of this call.
    if (!target || target->on_walk()) return;
    walk_guard guard(*target);

    override_context changes(propagate_);
    find_tables_context find(changes);
    // Ancestors are visited before the target, so that tables set further up are known as well as
    // the target's own. If none turn up there is nothing to write to.
    if (target->parent()) target->parent()->visit_ancestors(find);
    target->visit(find);
    if (!changes.has_tables()) return;

    for (int i = first_attribute(); i <= last_attribute(); ++i) {
        const attribute_entry* a = changes.attribute_at(i);
        if (!a) continue;
        // The context carries a single slot and value, so the target is visited once per entry.
        // Entries go in the order they were recorded, and a later one for the same slot is written
        // last.
        changes.set_entry(a->slot, a->value);
        target->visit(changes);
    }
}

} // namespace dorlin
