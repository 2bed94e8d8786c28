/*
 * Reads a clip path's attributes, decides which children shape it, and closes it with a clipping
 * step. The transform and its origin may be declared in either order: both are kept in origin_,
 * and transform_ is worked out again from it after each change.
 */
#include "document/elements/effects/clip_path_element.hpp"

#include "document/loader_services.hpp"
#include "document/elements/structure/use_element.hpp"
#include "document/visit_context.hpp"

#include <cstring>
#include <memory>

namespace dorlin {

void clip_path_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "clipPathUnits") == 0) read_content_units(value);
    else if (std::strcmp(name, "transform") == 0) {
        if (box_transform declared; loader.read_transform(*this, value, declared)) {
            origin_.declare(declared, loader.length_basis_for(*this));
            transform_ = origin_.turned();
        }
    } else if (bool changed = false; origin_.read(loader, *this, name, value, changed)) {
        if (changed) transform_ = origin_.turned();
    }
    else if (std::strcmp(name, "clip-path") == 0) clip_path_ = loader.resolve_reference(value);
    else filter_element::set_attribute(loader, name, value);
}

namespace {

bool is_geometry(const element* e)
{
    if (!e) return false;
    switch (e->kind()) {
    case element_kind::path:
    case element_kind::rect:
    case element_kind::polygon:
    case element_kind::polyline:
    case element_kind::ellipse:
    case element_kind::line:
    case element_kind::text: return true;
    default: return false;
    }
}

} // namespace

// A placeholder is first followed to the element it stands for. A use counts when its reference
// leads straight to a shape or text; a use of another use, or of a row that holds no element,
// gives false.
bool clip_path_element::draws_child(const element& child, const visit_context& context) const
{
    const element* e = &child;
    // A placeholder stands where an element that took over an earlier row
    // is written: that element is the child.
    if (const auto* placeholder = kind_cast<const use_element>(e, element_kind::use); placeholder && !placeholder->proxy())
        e = context.element_at(placeholder->reference());
    if (is_geometry(e)) return true;
    const auto* use = kind_cast<const use_element>(e, element_kind::use);
    return use && use->proxy() && is_geometry(context.element_at(use->reference()));
}

void clip_path_element::end_element(loader_services& loader)
{
    // Appended at the close, so that the step comes after the children already read.
    append_step(loader, std::make_unique<fe_clip>(this, depth() + 1));
    filter_element::end_element(loader);
}

} // namespace dorlin
