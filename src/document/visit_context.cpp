#include "document/visit_context.hpp"

#include "document/element_table.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/element.hpp"
#include "document/canvas.hpp"

namespace dorlin {

element* visit_context::element_at(int index, const char* kind) const
{
    if (!elements_) return nullptr;
    element* e = elements_->at(index);
    if (e && kind && !e->is_a(kind)) return nullptr;
    return e;
}

attribute_entry* visit_context::attribute_at(int index) const
{
    return attributes_ ? attributes_->at(index) : nullptr;
}

visit_context& resolve_context::tables_target() { return *canvas_; }

attribute_record* resolve_context::resolved_record() { return &canvas_->record(); }

} // namespace dorlin
