/*
 * Holds one dash list as a run of dash_item entries in the shared attribute table, filled through
 * read_list or through "span". Closing the element evens out the run, so that must come after the
 * last length is added.
 */
#include "document/elements/shapes/dash_element.hpp"

#include "document/loader_services.hpp"
#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "syntax/length.hpp"

#include <cstdio>
#include <cstring>

namespace dorlin {

dash_element::dash_element(element* parent, int depth, const char* text) : element(parent, depth)
{
    // Cuts longer text to fit and always terminates it; the key is then set from the member, which
    // lives as long as the element.
    std::snprintf(text_, sizeof text_, "%s", text);
    set_key(text_);
}

void dash_element::add_length(loader_services& loader, const char* item, const length_basis* basis)
{
    // Only a percentage is read against the viewport: every other item
    // reads as it always has.
    const bool percentage = basis && std::strchr(item, '%');
    const double length = percentage ? to_length(item, *basis, length_axis::other) : to_length(item);
    loader.add_attribute(*this, slot::dash_item, float_value(float(length)));
}

void dash_element::read_list(loader_services& loader, const char* text, const length_basis& basis)
{
    char item[64];
    const char* p = text;
    while (*p) {
        p = next_item(p, ',', item, sizeof item);
        add_length(loader, item, &basis);
    }
}

void dash_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    // Other names are dropped, not passed to the base class.
    if (std::strcmp(name, "span") == 0) add_length(loader, value);
}

void dash_element::end_element(loader_services& loader)
{
    int first = first_attribute();
    int count = first == -1 ? 0 : last_attribute() - first + 1;
    // The count is taken before appending, so the loop copies only the original entries: 5, 3, 2
    // becomes 5, 3, 2, 5, 3, 2.
    if (count % 2 == 1) {
        for (int i = 0; i < count; ++i) loader.add_attribute(*this, slot::dash_item, loader.attributes().at(first + i)->value);
    }
    element::end_element(loader);
}

} // namespace dorlin
