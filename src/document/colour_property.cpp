/*
 * Settles colours that may be written directly or by keyword. A property is read once into a kind,
 * plus a colour for the plain case, and nothing is looked up until at() is asked for an element.
 * Keywords are then resolved from that element upwards through its parents, so the answer depends
 * on the tree and attribute table of that moment.
 */
#include "document/colour_property.hpp"

#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/structure/element.hpp"
#include "syntax/color_reader.hpp"
#include "syntax/wide_keyword.hpp"

#include <cstring>

namespace dorlin {

rgba8 colour_in_force(const element* e, const attribute_table& table)
{
    // The nearest element with an entry wins; a null element skips the loop and gives black.
    for (; e; e = e->parent())
        if (const attribute_entry* entry = table.last_of(slot::color, e->first_attribute(), e->last_attribute()))
            return unpack_argb(entry->value);
    return rgba8(0, 0, 0, 255);
}

void colour_property::read(const char* text)
{
    if (is_wide_keyword(text, wide_keyword::inherit, keyword_spelling::spaced_lower_case)) {
        from = kind::inherit;
    } else if (is_current_color(text)) {
        from = kind::current_colour;
    } else {
        colour = parse_color(text);
        // Set only after parse_color has returned, so text it raises on leaves the earlier kind
        // and colour in place.
        from = kind::colour;
    }
}

// For "inherit" the parent's property is evaluated at the parent, so a "currentColor" there takes
// the parent's "color", not one set on this element. The null passed upwards keeps the recursion
// to one step.
rgba8 colour_property::at(const element* e, const attribute_table& table, const rgba8& initial,
                          const colour_property* parent_value) const
{
    switch (from) {
    case kind::colour: return colour;
    case kind::current_colour: return colour_in_force(e, table);
    case kind::inherit:
        // The parent's own "inherit" goes no further: these properties
        // are not inherited, so above it they have their initial value.
        return parent_value && e ? parent_value->at(e->parent(), table, initial, nullptr) : initial;
    case kind::initial: break;
    }
    return initial;
}

} // namespace dorlin
