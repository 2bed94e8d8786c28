#include "elements/group_element.hpp"

#include "elements/canvas_state.hpp"
#include "elements/visit_context.hpp"
#include "render/canvas.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

bool group_element::is_a(const char* kind) const
{
    return std::strcmp(kind, "group") == 0 || graphic_element::is_a(kind);
}

unsigned group_element::render(canvas& target)
{
    if (!display()) return unsigned(last_index() + 1);
    canvas_state own(target, *this);
    return target.mode() < visit_mode::find_tables ? visit_children(target) : unsigned(last_index() + 1);
}

unsigned defs_element::visit(visit_context& context)
{
    if (context.mode() == visit_mode::measure || context.mode() == visit_mode::paint) return unsigned(last_index() + 1);
    return group_element::visit(context);
}

namespace {

// A percentage size on an svg element counts as not given.
double size_length(const char* value)
{
    bool relative = false;
    double v = to_length(value, &relative);
    return relative ? 0.0 : v;
}

} // namespace

void svg_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "x") == 0) x_ = to_length(value);
    else if (std::strcmp(name, "y") == 0) y_ = to_length(value);
    else if (std::strcmp(name, "width") == 0) width_ = size_length(value);
    else if (std::strcmp(name, "height") == 0) height_ = size_length(value);
    // An svg places its content through its viewport, never by a transform
    // of its own; its presentation attributes apply and inherit as a g's.
    else if (std::strcmp(name, "transform") == 0) return;
    else group_element::set_attribute(loader, name, value);
}

unsigned svg_element::visit(visit_context& context)
{
    if (context.mode() != visit_mode::measure) return group_element::visit(context);
    canvas* target = context.target_canvas();
    if (target && display() && width_ > 0 && height_ > 0 && x_ == 0 && y_ == 0)
        target->report_document_size(width_, height_);
    return visit_children(context);
}

} // namespace dorlin
