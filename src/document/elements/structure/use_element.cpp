#include "document/elements/structure/use_element.hpp"

#include "document/loader_services.hpp"
#include "document/element_table.hpp"
#include "document/canvas_state.hpp"
#include "document/elements/structure/group_element.hpp"
#include "document/reference_budget.hpp"
#include "document/elements/shapes/shape_lengths.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"

#include <cstring>

namespace dorlin {

namespace {

// Whether `e` is `of` or one of its ancestors.
bool contains(const element& e, const element* of)
{
    for (; of; of = of->parent())
        if (of == &e) return true;
    return false;
}

} // namespace

void use_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "xlink:href") == 0) reference_ = loader.resolve_reference(value);
    else if (!read_length_field(loader, *this,
                                {{"x", &x_, length_axis::horizontal}, {"y", &y_, length_axis::vertical},
                                 {"width", &width_, length_axis::horizontal}, {"height", &height_, length_axis::vertical}},
                                name, value))
        graphic_element::set_attribute(loader, name, value);
}

unsigned use_element::visit(visit_context& context)
{
    const visit_mode mode = context.mode();
    // Found in the after-load pass at the latest; walks that come earlier
    // (overrides applied while loading) look it up themselves.
    if (!target_ || mode == visit_mode::prepare) target_ = context.element_at(reference_);
    if (mode == visit_mode::prepare && !placed_) {
        // Translated in the parent's space, after the use's own transform.
        shift(x_, y_);
        placed_ = true;
    }
    if (!target_) return own_end();
    // A placeholder stands for its target: the walk continues after the
    // target's subtree, whose rows follow the placeholder.
    const unsigned after = proxy_ ? own_end() : unsigned(target_->last_index() + 1);
    if (mode == visit_mode::prepare) {
        unsigned next = after;
        if (!proxy_ && target_->document_position() == index()) visit_target(context, *target_, &next);
        return proxy_ ? own_end() : next;
    }
    if (draws(mode)) graphic_element::visit(context);
    else visit_target(context, *target_);
    return after;
}

bool use_element::visit_target(visit_context& context, element& target, unsigned* next)
{
    // Only a canvas walking in its own right draws through shared copies.
    canvas* drawing = context.mode() == visit_mode::paint ? context.target_canvas() : nullptr;
    if (drawing != &context) drawing = nullptr;
    auto refused = [drawing] {
        if (drawing) drawing->reference_refused();
        return false;
    };
    if (target.on_walk() || contains(target, this)) return refused();
    if (!context.elements()) return false;
    reference_budget::nested_reference nested(context, *this, target);
    if (!nested.entered()) return refused();
    // A viewport's drawing depends on the use's size: never shared.
    canvas* sharing = target.is_a(element_family::viewport) ? nullptr : drawing;
    if (sharing && sharing->place_shared(target)) return true;
    ancestry_guard ancestors(this);
    walk_guard self(target);
    context.entering(target);
    if (sharing) sharing->begin_shared(target);
    const unsigned result = target.visit(context);
    if (sharing) sharing->end_shared(target);
    if (next) *next = result;
    return true;
}

unsigned use_element::render(canvas& target)
{
    if (!display() || !target_) return own_end();
    canvas_state own(target, *this);
    // What the use draws borrows the use's own paint.
    struct lending {
        canvas& c;
        ~lending() { c.end_lending(); }
    } lent{target};
    target.begin_lending(*this, agg::point_d(x_, y_));
    auto* port = kind_cast<svg_element>(target_, element_family::viewport);
    if (!port) {
        visit_target(target, *target_);
        return own_end();
    }
    const svg_element::placed_viewport saved = port->place_for_use(width_, height_);
    visit_target(target, *target_);
    port->restore_placement(saved);
    return own_end();
}

} // namespace dorlin
