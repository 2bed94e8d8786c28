/*
 * Loads what an feImage refers to and brackets its drawing as one piece of the filter's content.
 * An element reference is kept as an index while attributes are read, and becomes a use child at
 * the end step; painting then visits that child inside the piece. A picture is loaded at once and
 * needs no child.
 */
#include "document/elements/effects/image_primitive.hpp"

#include "document/loader_services.hpp"
#include "document/element_table.hpp"
#include "document/elements/structure/use_element.hpp"
#include "document/canvas.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace dorlin {

namespace {

// Whether a reference names an element: "#id" or "url(#id)".
bool names_element(const char* value)
{
    while (*value == ' ' || *value == '\t' || *value == '\n' || *value == '\r') ++value;
    // The comparison stops at the terminator, so an empty or short value simply doesn't match and
    // is taken as a picture.
    return value[0] == '#' || std::strncmp(value, "url(#", 5) == 0;
}

} // namespace

void fe_image::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "xlink:href") == 0) {
        if (names_element(value)) {
            // As any element reference: cut to the longest id.
            const std::string kept(value, std::min<std::size_t>(std::strlen(value), element_entry::name_capacity - 1));
            reference_ = loader.resolve_reference(kept.c_str());
            return;
        }
        const loaded_picture loaded = loader.load_picture(value);
        picture_ = loaded.raster;
    } else if (std::strcmp(name, "preserveAspectRatio") == 0) {
        ratio_ = read_aspect_ratio(value);
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void fe_image::end_element(loader_services& loader)
{
    // The use must be adopted and ended before the base end step, which takes the children into
    // this element's subtree. With reference_ at -1 no child is made, and the piece stays empty.
    if (end_count() == 0 && reference_ != -1) {
        use_element* use = loader.adopt(std::make_unique<use_element>(this, depth() + 1, reference_, true));
        use->end_element(loader);
    }
    filter_primitive::end_element(loader);
}

unsigned fe_image::visit(visit_context& context)
{
    // Without a canvas to paint on there is no piece to open, so the visit is that of any
    // primitive.
    canvas* on = context.mode() == visit_mode::paint ? context.target_canvas() : nullptr;
    if (!on) return filter_primitive::visit(context);
    // Every feImage adds its piece, drawn or empty, so the pieces keep the
    // steps' order.
    on->begin_piece();
    // The child is drawn during this call, so it has to stay between begin_piece and end_piece.
    const unsigned next = filter_primitive::visit(context);
    on->end_piece();
    return next;
}

} // namespace dorlin
