#include "document/elements/text/textpath_element.hpp"

#include "document/loader_services.hpp"
#include "document/canvas.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

void textpath_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "startOffset") == 0) start_offset_ = to_length(value, &offset_is_fraction_);
    else if (std::strcmp(name, "xlink:href") == 0) reference_ = loader.resolve_reference(value);
    else text_container::set_attribute(loader, name, value);
}

unsigned textpath_element::render(canvas& target)
{
    const unsigned after = unsigned(last_index() + 1);
    if (!display()) return after;
    return target.draw_text(*this);
}

} // namespace dorlin
