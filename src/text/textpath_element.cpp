/*
 * Draws text along a referenced path: the attributes store an offset and a reference, and
 * rendering looks the path up, places a cursor on it and hands that to the shared span layout.
 */
#include "text/textpath_element.hpp"

#include "document/document_loader.hpp"
#include "elements/path_element.hpp"
#include "elements/visit_context.hpp"
#include "render/canvas.hpp"
#include "syntax/length.hpp"
#include "text/path_cursor.hpp"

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
    // A reference to nothing or to another kind of element gives null, and the whole subtree is
    // skipped.
    auto* path = dynamic_cast<path_element*>(target.element_at(reference_, "path"));
    if (!path) return after;

    path_cursor cursor(target.path_storage_in_use(), unsigned(path->path_id()), path->transform());
    // A fraction needs the path's measured length: 0.25 of 200 starts at 50.
    cursor.set_position(offset_is_fraction_ ? cursor.locator().measure_total() * start_offset_ : start_offset_);
    return render_spans(target, cursor, false);
}

} // namespace dorlin
