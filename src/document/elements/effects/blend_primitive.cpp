#include "document/elements/effects/blend_primitive.hpp"

#include "syntax/effect_keywords.hpp"

#include <cstring>

namespace dorlin {

void fe_blend::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (read_second_input(name, value)) return;
    // An unknown mode leaves the blend normal.
    if (std::strcmp(name, "mode") == 0) read_blend_mode(value, mode_);
    else filter_primitive::set_attribute(loader, name, value);
}

} // namespace dorlin
