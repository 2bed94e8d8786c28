/*
 * Reads the named file when text or the end tag first arrives, and leaves the other attributes to
 * the group.
 */
#include "document/source_element.hpp"

#include "document/loader_services.hpp"

#include <cstdio>
#include <cstring>

namespace dorlin {

void source_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "path") == 0) std::snprintf(path_, sizeof path_, "%s", value);
    else group_element::set_attribute(loader, name, value);
}

void source_element::character_data(loader_services& loader, const char*, int)
{
    if (end_count() == 0) end_element(loader);
}

void source_element::end_element(loader_services& loader)
{
    // The load runs before the group's own end handling, which thus follows the loaded children.
    if (end_count() == 0) loader.load(path_);
    group_element::end_element(loader);
}

} // namespace dorlin
