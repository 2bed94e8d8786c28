/*
 * Stores a list's values as one consecutive run of attribute entries, so value i is found at the
 * first entry's index plus i, through the table of the context passed in.
 */
#include "document/elements/text/number_list_element.hpp"

#include "document/loader_services.hpp"
#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/visit_context.hpp"
#include "syntax/length.hpp"

#include <cstdio>
#include <cstring>

namespace dorlin {

number_list_element::number_list_element(element* parent, int depth, const char* text) : element(parent, depth)
{
    // Text that does not fit gives an empty key, not a cut one, which different long lists could
    // share.
    if (std::strlen(text) < sizeof text_) std::snprintf(text_, sizeof text_, "%s", text);
    else text_[0] = '\0';
    set_key(text_);
}

void number_list_element::add_value(loader_services& loader, const char* item)
{
    // Narrowed to float here, so at() returns a double with only float precision.
    loader.add_attribute(*this, slot::list_item, float_value(float(item[0] ? to_length(item) : 0.0)));
}

void number_list_element::read_list(loader_services& loader, const char* text)
{
    const char separator = std::strchr(text, ',') ? ',' : ' ';
    char item[64];
    const char* p = text;
    while (*p) {
        p = next_item(p, separator, item, sizeof item);
        add_value(loader, item);
    }
}

void number_list_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "span") == 0) add_value(loader, value);
}

unsigned number_list_element::size() const
{
    // Both ends are inclusive: entries 4 to 6 give 6 - 4 + 1 = 3 values.
    return first_attribute() == -1 ? 0u : unsigned(last_attribute() - first_attribute() + 1);
}

double number_list_element::at(const visit_context& context, unsigned i) const
{
    if (!has(i)) return 0.0;
    const attribute_entry* a = context.attribute_at(first_attribute() + int(i));
    return a ? double(value_float(a->value)) : 0.0;
}

} // namespace dorlin
