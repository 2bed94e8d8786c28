/*
 * Collects the characters and positioning lists of a span while the document is read; the text or
 * textPath around it does the layout later. Child elements, lists and continuation spans all take
 * rows in the element table, and a change in the row count is how character_data notices that
 * something came between two pieces of text. A tref gets its characters later, in the prepare
 * visit.
 */
#include "document/elements/text/tspan_element.hpp"

#include "document/loader_services.hpp"
#include "document/element_table.hpp"
#include "document/visit_context.hpp"
#include "document/elements/text/number_list_element.hpp"
#include "document/elements/text/text_element.hpp"
#include "syntax/utf8_decoder.hpp"

#include <cstring>
#include <memory>

namespace dorlin {

namespace {

const char* const list_names[tspan_element::list_count] = {"x", "y", "dx", "dy", "rotate"};

} // namespace

bool tspan_element::take_list(loader_services& loader, const char* name, const char* value)
{
    for (int k = 0; k < list_count; ++k) {
        if (std::strcmp(name, list_names[k]) != 0) continue;
        // The new list gets a row of its own, which owns it; lists_ keeps a plain pointer.
        number_list_element* made = loader.adopt(std::make_unique<number_list_element>(this, depth() + 1, value));
        made->read_list(loader, value);
        made->end_element(loader);
        lists_[k] = made;
        if (made->size() > longest_) longest_ = made->size();
        return true;
    }
    return false;
}

void tspan_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (!take_list(loader, name, value) && !read_text_length(loader, *this, name, value, fit_))
        graphic_element::set_attribute(loader, name, value);
    // A positioning list has just added a row. Without this update the first text would look as if
    // it followed a child element and would leave this span for a continuation.
    rows_seen_ = loader.rows();
}

// For "a<tspan/>b", "a" lands here, the child raises the row count, and "b" opens a continuation.
// A further piece directly after "b" finds the count unchanged and joins it.
void tspan_element::character_data(loader_services& loader, const char* text, int length)
{
    // Text that follows text or attributes directly continues where the
    // last text went; text after a child element starts a span of its own.
    if (loader.rows() != rows_seen_) {
        continuation_ = new tspan_element(this, depth() + 1);
        // Registering appends the row that places the continuation after the child in document
        // order. It takes no child elements itself, so it is ended at once.
        loader.register_id(*continuation_, "", false, false);
        continuation_->end_element(loader);
    }
    (continuation_ ? continuation_ : this)->append_characters(text, length);
    rows_seen_ = loader.rows();
}

void tspan_element::append_characters(const char* text, int length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // A negative length counts as no text; the cast alone would turn it into a huge size.
    std::size_t left = length > 0 ? std::size_t(length) : 0;
    while (left > 0) {
        std::uint32_t code = 0;
        bool valid = false;
        std::size_t used = decode_utf8(p, left, code, valid);
        if (valid && (code >= 32 || code == '\t' || code == '\n' || code == '\r')) characters_.add(code);
        p += used;
        left -= used;
    }
}

// The list must not be this span's own, which is emptied before the copy. Replacing instead of
// appending keeps a repeated call from doubling the text.
void tspan_element::set_characters(const character_list& list)
{
    characters_.remove_all();
    for (unsigned i = 0; i < list.size(); ++i) characters_.add(list[i]);
}

unsigned tspan_element::render(canvas&) { return unsigned(last_index() + 1); }

void tref_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "xlink:href") == 0) reference_ = loader.resolve_reference(value);
    else tspan_element::set_attribute(loader, name, value);
}

unsigned tref_element::visit(visit_context& context)
{
    if (context.mode() != visit_mode::prepare) return tspan_element::visit(context);
    auto* source = static_cast<text_element*>(context.element_at(reference_, element_kind::text));
    // A tref inside the text it copies copies nothing.
    bool inside = false;
    // The walk covers all ancestors, so a tref at any depth inside its source is caught.
    for (element* up = parent(); up && source; up = up->parent()) inside = inside || up == source;
    // Only the source's inner span is read: text that follows a child element there sits in
    // another span and is not copied.
    if (source && !inside && source->inner_span()) set_characters(source->inner_span()->characters());
    return tspan_element::visit(context);
}

} // namespace dorlin
