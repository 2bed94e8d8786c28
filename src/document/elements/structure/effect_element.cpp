/*
 * Matches "filter" by exact text before asking the element base class.
 */
#include "document/elements/structure/effect_element.hpp"

#include <cstring>

namespace dorlin {

bool effect_element::is_a(const char* kind) const
{
    return std::strcmp(kind, "filter") == 0 || element::is_a(kind);
}

} // namespace dorlin
