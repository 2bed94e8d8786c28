/*
 * Null-guarded lookups for a walk's context: a context without tables, a row without an element
 * and an element of another kind each come back as null, so callers test one thing.
 */
#include "document/visit_context.hpp"

#include "document/element_table.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/element.hpp"
#include "document/canvas.hpp"

namespace dorlin {

element* visit_context::element_at(int index) const { return elements_ ? elements_->at(index) : nullptr; }

element* visit_context::element_at(int index, element_kind kind) const
{
    element* e = element_at(index);
    return e && e->is_a(kind) ? e : nullptr;
}

element* visit_context::element_at(int index, element_family family) const
{
    element* e = element_at(index);
    return e && e->is_a(family) ? e : nullptr;
}

attribute_entry* visit_context::attribute_at(int index) const
{
    return attributes_ ? attributes_->at(index) : nullptr;
}

// Defined here because converting a canvas to its base needs the complete class, which the header
// only declares.
visit_context& resolve_context::tables_target() { return *canvas_; }

attribute_record* resolve_context::resolved_record() { return &canvas_->record(); }

} // namespace dorlin
