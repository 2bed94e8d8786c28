#include "document/elements/text/text_element.hpp"

#include "document/loader_services.hpp"
#include "document/element_table.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <cstring>
#include <memory>

namespace dorlin {

namespace {

// The description of the font that spans without any font use.
constexpr const char* default_font_description = "72px Serif";

bool is_list_name(const char* name)
{
    for (const char* list : {"x", "y", "dx", "dy", "rotate"})
        if (std::strcmp(name, list) == 0) return true;
    return false;
}

} // namespace

tspan_element* text_container::make_span(loader_services& loader)
{
    return loader.adopt(std::make_unique<tspan_element>(this, depth() + 1));
}

void text_container::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (is_list_name(name)) {
        if (!inner_) inner_ = make_span(loader);
        inner_->set_attribute(loader, name, value);
        // A span made before the element took its row must not reach over
        // that row: a list read after it stays outside the span's subtree.
        if (index() == -1 || inner_->index() > place()) inner_->end_element(loader);
    } else if (!read_text_length(loader, *this, name, value, fit_)) {
        group_element::set_attribute(loader, name, value);
    }
    rows_seen_ = loader.rows();
}

void text_container::character_data(loader_services& loader, const char* text, int length)
{
    // Text that follows text directly (the parser splits runs) continues
    // the same span; text after a child element starts a new one.
    tspan_element* target = loader.rows() == rows_seen_ ? (last_span_ ? last_span_ : inner_) : nullptr;
    if (!target) {
        target = make_span(loader);
        if (!inner_) inner_ = target;
        target->end_element(loader);
    }
    target->append_characters(text, length);
    last_span_ = target;
    rows_seen_ = loader.rows();
}

void text_container::end_element(loader_services& loader)
{
    // Spans can name a font but never drop one: when the element itself has
    // a font in force, every span has one.
    collect_context collect;
    visit_ancestors(collect);
    if (!collect.element_at(collect.record().index(slot::font), element_family::font))
        default_font_ = loader.element_for_value(slot::font, *this, default_font_description);
    group_element::end_element(loader);
}

unsigned text_element::render(canvas& target)
{
    if (!display()) return unsigned(last_index() + 1);
    return target.draw_text(*this);
}

} // namespace dorlin
