// What an element's relative lengths are measured against, found while it
// takes its attributes: the font size in force (its own entries so far,
// then its ancestors'), the document element's font size and the size of
// the nearest viewport that has one. Lengths are read once, at load time,
// so a font size written after a length in em doesn't change it.
#include "document/document_loader.hpp"

#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/group_element.hpp"

namespace dorlin {

namespace {

// The font size the element's own entries set last; false when none does.
bool own_font_size(const attribute_table& table, const element& e, double& size)
{
    const attribute_entry* entry = table.last_of(slot::font_size, e.first_attribute(), e.last_attribute());
    if (entry) size = value_float(entry->value);
    return entry != nullptr;
}

double font_size_from(const attribute_table& table, const element* e)
{
    double size = 72.0;
    for (; e; e = e->parent())
        if (own_font_size(table, *e, size)) return size;
    return size;
}

} // namespace

length_basis document_loader::length_basis_for(const element& e) const
{
    length_basis basis;
    basis.font_size = font_size_from(attributes_, &e);
    const element* document_element = &e;
    while (document_element->parent() && document_element->parent()->parent())
        document_element = document_element->parent();
    basis.root_font_size = font_size_from(attributes_, document_element->parent() ? document_element : nullptr);
    nearest_viewport_size(e, basis.viewport_width, basis.viewport_height);
    return basis;
}

length_basis document_loader::parent_length_basis(const element& e) const
{
    length_basis basis = length_basis_for(e);
    basis.font_size = font_size_from(attributes_, e.parent());
    return basis;
}

} // namespace dorlin
