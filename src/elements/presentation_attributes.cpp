// Presentation attributes become (slot, value) entries in the document's
// attribute table, in the order they are read; painting copies them over
// the record from the root down.
#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "elements/attribute_record.hpp"
#include "elements/attribute_table.hpp"
#include "elements/dash_element.hpp"
#include "elements/element.hpp"
#include "elements/opacity_element.hpp"
#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"
#include "text/font_description.hpp"
#include "text/system_font_element.hpp"

#include <cctype>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool is_keyword(const char* value)
{
    while (std::isspace(static_cast<unsigned char>(*value))) ++value;
    return std::isalpha(static_cast<unsigned char>(*value)) != 0;
}

struct keyword {
    const char* word;
    std::uint32_t value;
};

// Stores the value of the first keyword the text equals; other text is
// ignored.
template <std::size_t N>
void keyword_slot(document_loader& loader, element& e, int slot, const char* value, const keyword (&words)[N])
{
    for (const keyword& k : words) {
        if (is(value, k.word)) {
            loader.add_attribute(e, slot, k.value);
            return;
        }
    }
}

const keyword fill_rules[] = {{"nonzero", 0}, {"evenodd", 1}};
const keyword line_caps[] = {{"butt", 0}, {"round", 2}, {"square", 1}};
const keyword line_joins[] = {{"miter", 0}, {"round", 2}, {"bevel", 3}};
const keyword anchors[] = {{"start", float_value(0.0f)}, {"middle", float_value(0.5f)}, {"end", float_value(1.0f)}};
const keyword writing_modes[] = {{"lr", 1}, {"lr-tb", 1}, {"rl", 2}, {"rl-tb", 2}, {"tb", 3}, {"tb-rl", 3}};

} // namespace

void document_loader::add_attribute(element& e, int slot, std::uint32_t value)
{
    int index = attributes_.add(slot, value);
    e.set_attribute_run(e.first_attribute() == -1 ? index : e.first_attribute(), index);
}

bool document_loader::parse_presentation(element& e, const char* name, const char* value)
{
    auto number = [&](int slot) { add_attribute(e, slot, float_value(float(to_number(value)))); };
    // A keyword where a length goes ("medium", "larger", "inherit", as
    // drawing programs write font sizes) is a keyword this system doesn't
    // know, and is ignored like one instead of failing the document.
    auto length = [&](int slot) {
        if (!is_keyword(value)) add_attribute(e, slot, float_value(float(to_length(value))));
    };

    if (is(name, "fill")) parse_paint(e, slot::fill_on, value);
    else if (is(name, "fill-opacity")) number(slot::fill_opacity);
    else if (is(name, "fill-rule")) keyword_slot(*this, e, slot::fill_rule, value, fill_rules);
    else if (is(name, "clip-rule")) keyword_slot(*this, e, slot::clip_rule, value, fill_rules);
    else if (is(name, "stroke")) parse_paint(e, slot::stroke_on, value);
    else if (is(name, "stroke-opacity")) number(slot::stroke_opacity);
    else if (is(name, "stroke-width")) length(slot::stroke_width);
    else if (is(name, "stroke-linecap")) keyword_slot(*this, e, slot::stroke_linecap, value, line_caps);
    else if (is(name, "stroke-linejoin")) keyword_slot(*this, e, slot::stroke_linejoin, value, line_joins);
    else if (is(name, "stroke-miterlimit")) number(slot::stroke_miterlimit);
    else if (is(name, "stroke-dasharray")) {
        // "none" leaves an inherited dash list in force; a list longer than
        // the buffer is ignored. Lists that differ only in their spacing
        // share one dash element.
        char text[257];
        if (!is(value, "none") && strip_list_spaces(value, text, sizeof text))
            add_attribute(e, slot::stroke_dasharray, index_value(element_for_value(slot::stroke_dasharray, e, text)));
    } else if (is(name, "stroke-dashoffset")) number(slot::stroke_dashoffset);
    else if (is(name, "font")) add_attribute(e, slot::font, index_value(element_for_value(slot::font, e, value)));
    else if (is(name, "font-size")) length(slot::font_size);
    else if (is(name, "text-anchor")) keyword_slot(*this, e, slot::text_anchor, value, anchors);
    else if (is(name, "writing-mode")) keyword_slot(*this, e, slot::writing_mode, value, writing_modes);
    else if (is(name, "kerning")) {
        if (is(value, "auto")) add_attribute(e, slot::kerning, float_value(-1.0f));
        else length(slot::kerning);
    } else return false;
    return true;
}

void document_loader::parse_paint(element& e, int on_slot, const char* value)
{
    const int kind_slot = on_slot + 1;
    const int colour_slot = on_slot + 2;
    const int server_slot = on_slot == slot::fill_on ? slot::fill_server : slot::stroke_server;

    if (is(value, "none")) {
        add_attribute(e, on_slot, 0);
        return;
    }
    char head[64];
    const char* rest = next_item(value, '#', head, sizeof head);
    if (is(head, "url(")) {
        // A fallback after the closing parenthesis has no effect.
        char id[64];
        next_item(rest, ')', id, sizeof id);
        int server = resolve_reference(id);
        add_attribute(e, on_slot, 1);
        add_attribute(e, server_slot, index_value(server));
        add_attribute(e, kind_slot, paint_kind::server);
        return;
    }
    add_attribute(e, on_slot, 1);
    add_attribute(e, kind_slot, paint_kind::colour);
    while (std::isspace(static_cast<unsigned char>(*value))) ++value;
    add_attribute(e, colour_slot, pack_argb(parse_color(value)));
}

int document_loader::element_for_value(int slot, element& e, const char* text)
{
    int index = resolve_reference(text);
    if (index == -1) return index;
    if (const element* held = elements_.at(index)) {
        // An element whose id equals the text is no shared list or font:
        // the shared element gets a row of its own.
        if (held->is_a(slot == slot::font ? "ext:font" : "ext:dash")) return index;
        index = elements_.append("");
    }
    if (slot == slot::stroke_dasharray) {
        auto* dashes = new dash_element(&e, e.depth() + 1, text);
        set_entry(index, dashes, -1);
        dashes->read_list(*this, text);
        dashes->end_element(*this);
    } else if (slot == slot::font) {
        // The face is selected before the element takes the row, so the row
        // also answers to the normalised description, its key.
        auto* font = new system_font_element(&e, e.depth() + 1);
        parse_font_description(*font, text);
        set_entry(index, font, -1);
        font->end_element(*this);
    }
    return index;
}

int document_loader::make_opacity_element(element& owner, int depth, double opacity)
{
    if (!(opacity >= 0.0)) opacity = 0.0;
    if (opacity > 1.0) opacity = 1.0;
    unsigned cover = unsigned(opacity * 255.0 + 0.5);
    if (cover == 255) return -1;
    auto* made = new opacity_element(&owner, depth, cover);
    register_id(*made, "", false, false);
    made->end_element(*this);
    return made->index();
}

} // namespace dorlin
