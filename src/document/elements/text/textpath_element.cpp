#include "document/elements/text/textpath_element.hpp"

#include "document/document_loader.hpp"
#include "document/elements/shapes/path_element.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"
#include "syntax/length.hpp"
#include "base/path_storage_reader.hpp"
#include "compile/text/conv_locator.hpp"

#include <cstring>

namespace dorlin {

void textpath_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "startOffset") == 0) start_offset_ = to_length(value, &offset_is_fraction_);
    else if (std::strcmp(name, "xlink:href") == 0) reference_ = loader.resolve_reference(value);
    else text_container::set_attribute(loader, name, value);
}

unsigned textpath_element::render(canvas& target)
{
    const unsigned after = unsigned(last_index() + 1);
    if (!display()) return after;
    auto* path = dynamic_cast<path_element*>(target.element_at(reference_, "path"));
    if (!path) return after;

    path_storage_reader reader(target.path_storage_in_use());
    conv_locator locator(reader, unsigned(path->path_id()), path->transform());
    const double start = offset_is_fraction_ ? locator.measure_total() * start_offset_ : start_offset_;
    return render_spans(target, &locator, start);
}

} // namespace dorlin
