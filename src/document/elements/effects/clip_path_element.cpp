#include "document/elements/effects/clip_path_element.hpp"

#include "document/loader_services.hpp"
#include "syntax/transform_reader.hpp"

#include <cstring>
#include <memory>

namespace dorlin {

void clip_path_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "clipPathUnits") == 0) read_content_units(value);
    else if (std::strcmp(name, "transform") == 0) transform_ = parse_transfrom(value);
    else if (std::strcmp(name, "clip-path") == 0) clip_path_ = loader.resolve_reference(value);
    else filter_element::set_attribute(loader, name, value);
}

void clip_path_element::end_element(loader_services& loader)
{
    append_step(loader, std::make_unique<fe_clip>(this, depth() + 1));
    filter_element::end_element(loader);
}

} // namespace dorlin
