/*
 * Each node keeps its input name and hands it to the enclosing feMerge when the node ends, so the
 * inputs stand in the order the nodes end.
 */
#include "document/elements/effects/merge_primitive.hpp"


#include <algorithm>
#include <cstring>

namespace dorlin {

void fe_merge_node::set_attribute(loader_services& loader, const char* name, const char* value)
{
    // Cut as every buffer name is.
    if (std::strcmp(name, "in") == 0) input_.assign(value, std::min<std::size_t>(std::strlen(value), 63));
    else element::set_attribute(loader, name, value);
}

void fe_merge_node::end_element(loader_services& loader)
{
    // Without an "in" the empty name is still added, so the node keeps its place.
    if (auto* merge = kind_cast<fe_merge>(parent(), element_kind::fe_merge)) merge->add_node(input_.c_str());
    element::end_element(loader);
}

} // namespace dorlin
