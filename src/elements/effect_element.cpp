#include "elements/effect_element.hpp"

#include "elements/opacity_element.hpp"

#include <cstring>

namespace dorlin {

bool effect_element::is_a(const char* kind) const
{
    return std::strcmp(kind, "filter") == 0 || element::is_a(kind);
}

// The offscreen drawing behind group opacity comes with the effect buffers;
// until an opacity element is made ready there, the chain passes it by.
void opacity_element::render_with_effect(graphic_element&, canvas&, unsigned) {}

} // namespace dorlin
