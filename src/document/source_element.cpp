/*
 * Stores a path and loads the file it names once, at the first text or end of the element,
 * whichever comes first.
 */
#include "document/source_element.hpp"

#include "document/document_loader.hpp"

#include <cstdio>
#include <cstring>

namespace dorlin {

void source_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    // A longer path is cut to 1023 characters and still ends in a null.
    if (std::strcmp(name, "path") == 0) std::snprintf(path_, sizeof path_, "%s", value);
    else group_element::set_attribute(loader, name, value);
}

void source_element::character_data(document_loader& loader, const char*, int)
{
    if (end_count() == 0) end_element(loader);
}

void source_element::end_element(document_loader& loader)
{
    // The base call comes after the load, so the loaded content is already in place when the group
    // ends.
    if (end_count() == 0) loader.load(path_);
    group_element::end_element(loader);
}

} // namespace dorlin
