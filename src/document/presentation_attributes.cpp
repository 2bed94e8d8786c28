// Presentation attributes become (slot, value) entries in the document's
// attribute table, in the order they are read; painting copies them over
// the record from the root down.
#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "render/effects/color_space.hpp"
#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/shapes/dash_element.hpp"
#include "document/elements/structure/element.hpp"
#include "document/elements/structure/opacity_element.hpp"
#include "syntax/color_reader.hpp"
#include "base/exception.hpp"
#include "syntax/length.hpp"
#include "document/elements/text/font_description.hpp"
#include "document/elements/text/system_font_element.hpp"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool is_keyword(const char* value)
{
    while (std::isspace(static_cast<unsigned char>(*value))) ++value;
    return std::isalpha(static_cast<unsigned char>(*value)) != 0;
}

bool is_inherit(const char* value)
{
    while (std::isspace(static_cast<unsigned char>(*value))) ++value;
    if (std::strncmp(value, "inherit", 7) != 0) return false;
    for (value += 7; std::isspace(static_cast<unsigned char>(*value));) ++value;
    return *value == '\0';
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
const keyword white_spaces[] = {{"default", 0}, {"preserve", 1}};
const keyword directions[] = {{"ltr", 0}, {"rtl", 1}};
const keyword bidi_modes[] = {{"normal", bidi_code::normal}, {"embed", bidi_code::embed},
                              {"bidi-override", bidi_code::override}, {"isolate", bidi_code::isolate},
                              {"isolate-override", bidi_code::isolate_override},
                              {"plaintext", bidi_code::normal}};
const keyword visibilities[] = {{"visible", 0}, {"hidden", 1}, {"collapse", 1}};
const keyword interpolation_spaces[] = {{"auto", std::uint32_t(color_space::srgb)},
                                        {"sRGB", std::uint32_t(color_space::srgb)},
                                        {"linearRGB", std::uint32_t(color_space::linear_rgb)}};
const keyword kerning_modes[] = {{"auto", 0}, {"normal", 0}, {"none", 1}};
const keyword decoration_words[] = {{"underline", decoration::underline},
                                    {"overline", decoration::overline},
                                    {"line-through", decoration::line_through},
                                    {"blink", 0},
                                    {"none", 0}};

// The decoration words of a list such as "underline overline"; a word that
// is none of them leaves the property alone.
bool read_decorations(const char* value, std::uint32_t& bits)
{
    bits = 0;
    for (const char* p = value; *p;) {
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        const char* end = p;
        while (*end && !std::isspace(static_cast<unsigned char>(*end))) ++end;
        if (end == p) break;
        bool known = false;
        for (const keyword& k : decoration_words) {
            if (std::strlen(k.word) == std::size_t(end - p) && std::strncmp(p, k.word, std::size_t(end - p)) == 0) {
                bits |= k.value;
                known = true;
            }
        }
        if (!known) return false;
        p = end;
    }
    return true;
}

// "baseline", "sub", "super", a length or a percentage of the font size;
// other keywords are ignored.
void read_baseline_shift(document_loader& loader, element& e, const char* value)
{
    std::uint32_t kind = baseline_kind::length;
    double amount = 0.0;
    if (is(value, "baseline")) kind = baseline_kind::length;
    else if (is(value, "sub")) kind = baseline_kind::sub;
    else if (is(value, "super")) kind = baseline_kind::super;
    else if (is_keyword(value)) return;
    else {
        bool fraction = false;
        amount = to_length(value, &fraction);
        if (fraction) kind = baseline_kind::fraction;
    }
    loader.add_attribute(e, slot::baseline_shift, kind);
    loader.add_attribute(e, slot::baseline_amount, float_value(float(amount)));
}

// The size word of a font description, as the font shorthand writes it
// ("bold 12px/30px Serif"), sets the font size when it is a length; the
// line height after the slash has no use here. Any other size word leaves
// the size alone, as descriptions always could carry one.
void read_shorthand_size(document_loader& loader, element& e, const char* description)
{
    font_request request = parse_font_words(description);
    if (char* slash = std::strchr(request.size, '/')) *slash = '\0';
    const char* word = request.size;
    if (!std::isdigit(static_cast<unsigned char>(word[0])) && word[0] != '.') return;
    try {
        bool fraction = false;
        const double size = to_length(word, &fraction);
        if (!fraction) loader.add_attribute(e, slot::font_size, float_value(float(size)));
    } catch (const document_error&) {
        // Not a length: a word the description ignores.
    }
}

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
    auto fraction = [&](int slot) { add_attribute(e, slot, float_value(float(to_fraction(value)))); };
    // A keyword where a length goes ("medium", "larger", "inherit", as
    // drawing programs write font sizes) is a keyword this system doesn't
    // know, and is ignored like one instead of failing the document.
    // A font size's em and percentages are of the parent's size.
    auto length = [&](int slot) {
        if (is_keyword(value)) return;
        const bool font = slot == slot::font_size;
        const length_basis basis = font ? parent_length_basis(e) : length_basis_for(e);
        const double v = to_length(value, basis, font ? length_axis::font : length_axis::other);
        add_attribute(e, slot, float_value(float(v)));
    };

    // "inherit" takes the parent's value, which copying the record from the
    // root down already gives: the attribute writes nothing. Only an id may
    // be spelled so; ids never reach here with anything else to do.
    if (is_inherit(value) && !is(name, "id")) return true;
    if (is(name, "fill")) parse_paint(e, slot::fill_on, value);
    else if (is(name, "color")) {
        // currentColor on "color" itself is the parent's colour, which the
        // record already holds.
        if (!is_current_color(value)) add_attribute(e, slot::color, pack_argb(parse_color(value)));
    } else if (is(name, "fill-opacity")) fraction(slot::fill_opacity);
    else if (is(name, "fill-rule")) keyword_slot(*this, e, slot::fill_rule, value, fill_rules);
    else if (is(name, "clip-rule")) keyword_slot(*this, e, slot::clip_rule, value, fill_rules);
    else if (is(name, "stroke")) parse_paint(e, slot::stroke_on, value);
    else if (is(name, "stroke-opacity")) fraction(slot::stroke_opacity);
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
    } else if (is(name, "stroke-dashoffset")) {
        // A dash offset runs along the path, neither across nor down, so
        // its percentage is of the viewport's diagonal measure; any other
        // offset keeps being read as a plain number.
        if (std::strchr(value, '%')) length(slot::stroke_dashoffset);
        else number(slot::stroke_dashoffset);
    }
    else if (is(name, "font")) {
        add_attribute(e, slot::font, index_value(element_for_value(slot::font, e, value)));
        // A description composed from font-family, font-style, font-weight
        // and font-stretch carries the size word "72px" for its form only; one
        // the document writes says its size. (Composing happens while the
        // parts are held, which is also so when the document writes the
        // font after a part on the same element; the parts then win.)
        if (!style_.has_font_parts()) read_shorthand_size(*this, e, value);
    }
    else if (is(name, "font-size")) length(slot::font_size);
    else if (is(name, "text-anchor")) keyword_slot(*this, e, slot::text_anchor, value, anchors);
    else if (is(name, "writing-mode")) keyword_slot(*this, e, slot::writing_mode, value, writing_modes);
    else if (is(name, "kerning")) {
        if (is(value, "auto")) add_attribute(e, slot::kerning, float_value(-1.0f));
        else length(slot::kerning);
    } else if (is(name, "xml:space")) keyword_slot(*this, e, slot::xml_space, value, white_spaces);
    else if (is(name, "letter-spacing") || is(name, "word-spacing")) {
        const int spacing = is(name, "letter-spacing") ? slot::letter_spacing : slot::word_spacing;
        if (is(value, "normal")) add_attribute(e, spacing, float_value(0.0f));
        else length(spacing);
    } else if (is(name, "direction")) keyword_slot(*this, e, slot::direction, value, directions);
    else if (is(name, "unicode-bidi")) keyword_slot(*this, e, slot::unicode_bidi, value, bidi_modes);
    else if (is(name, "font-kerning")) keyword_slot(*this, e, slot::font_kerning, value, kerning_modes);
    else if (is(name, "text-decoration")) {
        std::uint32_t bits = 0;
        if (read_decorations(value, bits)) add_attribute(e, slot::text_decoration, bits);
    } else if (is(name, "baseline-shift")) read_baseline_shift(*this, e, value);
    else if (is(name, "visibility")) keyword_slot(*this, e, slot::visibility, value, visibilities);
    else if (is(name, "marker-start")) add_attribute(e, slot::marker_start, marker_reference(value));
    else if (is(name, "marker-mid")) add_attribute(e, slot::marker_mid, marker_reference(value));
    else if (is(name, "marker-end")) add_attribute(e, slot::marker_end, marker_reference(value));
    else if (is(name, "marker")) {
        // The shorthand sets all three, as style sheets write it.
        const std::uint32_t marker = marker_reference(value);
        for (int n : {slot::marker_start, slot::marker_mid, slot::marker_end}) add_attribute(e, n, marker);
    } else if (is(name, "color-interpolation-filters"))
        keyword_slot(*this, e, slot::color_interpolation_filters, value, interpolation_spaces);
    else return false;
    return true;
}


std::uint32_t document_loader::marker_reference(const char* value)
{
    while (std::isspace(static_cast<unsigned char>(*value))) ++value;
    // "none" turns an inherited marker off; a reference that finds no
    // marker draws none either, when the path is drawn.
    if (std::strncmp(value, "url(", 4) != 0) return index_value(-1);
    std::string reference(value);
    while (!reference.empty() && std::isspace(static_cast<unsigned char>(reference.back()))) reference.pop_back();
    return index_value(resolve_reference(reference.c_str()));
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
        char id[64];
        next_item(rest, ')', id, sizeof id);
        int server = resolve_reference(id);
        add_attribute(e, on_slot, 1);
        add_attribute(e, server_slot, index_value(server));
        // A colour after the reference paints when the reference finds no
        // paint server; "none" there, or nothing, paints nothing then.
        const char* close = std::strchr(rest, ')');
        const char* fallback = close ? close + 1 : "";
        while (std::isspace(static_cast<unsigned char>(*fallback))) ++fallback;
        std::uint32_t kind = paint_kind::server;
        if (*fallback == '\0' || is(fallback, "none")) {
        } else if (is_current_color(fallback)) {
            kind = paint_kind::server_or_current;
        } else {
            add_attribute(e, colour_slot, pack_argb(parse_color(fallback)));
            kind = paint_kind::server_or_colour;
        }
        add_attribute(e, kind_slot, kind);
        return;
    }
    add_attribute(e, on_slot, 1);
    while (std::isspace(static_cast<unsigned char>(*value))) ++value;
    if (is_current_color(value)) {
        add_attribute(e, kind_slot, paint_kind::current_colour);
        return;
    }
    add_attribute(e, kind_slot, paint_kind::colour);
    add_attribute(e, colour_slot, pack_argb(parse_color(value)));
}

int document_loader::element_for_value(int slot, element& e, const char* text)
{
    // A dash list with percentages reads differently in viewports of other
    // sizes: its key carries the measure its percentages are of.
    length_basis basis;
    char keyed[dash_element::text_capacity + 32];
    const char* key = text;
    if (slot == slot::stroke_dasharray) {
        basis = length_basis_for(e);
        if (std::strchr(text, '%')) {
            std::snprintf(keyed, sizeof keyed, "%s@%.17g", text, diagonal_measure(basis));
            key = keyed;
        }
    }
    int index = resolve_reference(key);
    if (index == -1) return index;
    if (const element* held = elements_.at(index)) {
        // An element whose id equals the text is no shared list or font:
        // the shared element gets a row of its own.
        if (held->is_a(slot == slot::font ? "ext:font" : "ext:dash")) return index;
        index = elements_.append("");
    }
    if (slot == slot::stroke_dasharray) {
        auto* dashes = new dash_element(&e, e.depth() + 1, key);
        set_entry(index, dashes, -1);
        dashes->read_list(*this, text, basis);
        dashes->end_element(*this);
    } else if (slot == slot::font) {
        // The face is selected before the element takes the row, so the row
        // also answers to the normalised description, its key.
        // Held here until its row takes it: selecting the face may fail.
        auto font = std::make_unique<system_font_element>(&e, e.depth() + 1);
        parse_font_description(*font, text);
        system_font_element* placed = font.get();
        set_entry(index, font.release(), -1);
        placed->end_element(*this);
    }
    return index;
}

int document_loader::make_opacity_element(element& owner, int depth, double opacity)
{
    if (!(opacity >= 0.0)) opacity = 0.0;
    if (opacity > 1.0) opacity = 1.0;
    unsigned cover = unsigned(opacity * 255.0 + 0.5);
    if (cover == 255) return -1;
    opacity_element* made = adopt(std::make_unique<opacity_element>(&owner, depth, cover));
    made->end_element(*this);
    return made->index();
}

} // namespace dorlin
