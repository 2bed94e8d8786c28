// Presentation attributes become (slot, value) entries in the document's
// attribute table, in the order they are read; painting copies them over
// the record from the root down.
#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "base/effect_values.hpp"
#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/shapes/dash_element.hpp"
#include "document/elements/structure/element.hpp"
#include "document/elements/structure/opacity_element.hpp"
#include "syntax/color_reader.hpp"
#include "base/exception.hpp"
#include "syntax/length.hpp"
#include "syntax/paint_order_reader.hpp"
#include "syntax/url_reference.hpp"
#include "syntax/wide_keyword.hpp"
#include "document/elements/text/feature_list_element.hpp"
#include "document/elements/text/font_description.hpp"
#include "document/elements/text/system_font_element.hpp"
#include "syntax/feature_settings_reader.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
void keyword_slot(document_loader& loader, element& e, int slot, const char* value, std::span<const keyword> words)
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
// The baselines of the em box. dominant-baseline reads all but the last
// three words, alignment-baseline all but the first. "no-change" and
// "reset-size" keep the inherited baseline, as any other word does;
// "baseline" aligns by the one the surrounding text is set on.
const keyword baseline_words[] = {{"use-script", baseline_code::use_script},
                                  {"auto", baseline_code::automatic},
                                  {"alphabetic", baseline_code::alphabetic},
                                  {"central", baseline_code::central},
                                  {"hanging", baseline_code::hanging},
                                  {"ideographic", baseline_code::ideographic},
                                  {"mathematical", baseline_code::mathematical},
                                  {"middle", baseline_code::middle},
                                  {"text-after-edge", baseline_code::text_bottom},
                                  {"text-before-edge", baseline_code::text_top},
                                  {"text-bottom", baseline_code::text_bottom},
                                  {"text-top", baseline_code::text_top},
                                  {"after-edge", baseline_code::text_bottom},
                                  {"baseline", baseline_code::automatic},
                                  {"before-edge", baseline_code::text_top}};
constexpr std::span<const keyword> dominant_baselines = std::span(baseline_words).first(std::size(baseline_words) - 3);
constexpr std::span<const keyword> alignment_baselines = std::span(baseline_words).subspan(1);
const keyword font_variants[] = {{"normal", variant_code::normal},
                                 {"small-caps", variant_code::small_caps},
                                 {"all-small-caps", variant_code::all_small_caps},
                                 {"petite-caps", variant_code::petite_caps},
                                 {"all-petite-caps", variant_code::all_petite_caps},
                                 {"unicase", variant_code::unicase},
                                 {"titling-caps", variant_code::titling_caps}};
const keyword visibilities[] = {{"visible", 0}, {"hidden", 1}, {"collapse", 1}};
const keyword interpolation_spaces[] = {{"auto", std::uint32_t(color_space::srgb)},
                                        {"sRGB", std::uint32_t(color_space::srgb)},
                                        {"linearRGB", std::uint32_t(color_space::linear_rgb)}};
const keyword writing_modes[] = {{"lr", 1}, {"lr-tb", 1}, {"rl", 2}, {"rl-tb", 2}, {"tb", 3}, {"tb-rl", 3}};
const keyword kerning_modes[] = {{"auto", 0}, {"normal", 0}, {"none", 1}};
const keyword decoration_words[] = {{"underline", decoration::underline},
                                    {"overline", decoration::overline},
                                    {"line-through", decoration::line_through},
                                    {"blink", 0},
                                    {"none", 0}};

const keyword decoration_styles[] = {{"solid", decoration::solid},   {"double", decoration::double_line},
                                     {"dotted", decoration::dotted}, {"dashed", decoration::dashed},
                                     {"wavy", decoration::wavy}};

// The words of a value, split at blanks outside parentheses, so that
// "rgb(0, 0, 255)" stays one word.
std::vector<std::string_view> value_words(std::string_view value)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
        const std::size_t start = i;
        int depth = 0;
        for (; i < value.size(); ++i) {
            const char c = value[i];
            if (c == '(') ++depth;
            else if (c == ')' && depth > 0) --depth;
            else if (depth == 0 && std::isspace(static_cast<unsigned char>(c))) break;
        }
        if (i > start) words.push_back(value.substr(start, i - start));
    }
    return words;
}

// The bits of the word among `words`; false for a word that is none of
// them.
bool keyword_bits(std::string_view word, std::span<const keyword> words, std::uint32_t& bits)
{
    for (const keyword& k : words) {
        if (word == k.word) {
            bits |= k.value;
            return true;
        }
    }
    return false;
}

// The decoration words of a list such as "underline overline"; a word that
// is none of them leaves the property alone.
bool read_decorations(const char* value, std::span<const keyword> words, std::uint32_t& bits)
{
    bits = 0;
    for (std::string_view word : value_words(value))
        if (!keyword_bits(word, words, bits)) return false;
    return true;
}

// A decoration's colour: currentColor, which the declaring element's
// "color" gives, or a colour of its own; false for text that is neither.
bool read_decoration_colour(std::string_view text, std::uint32_t& paint, packed_argb& colour)
{
    const std::string word(text);
    if (is_current_color(word.c_str())) {
        paint = decoration::current_colour;
        return true;
    }
    try {
        colour = pack_argb(parse_color(word.c_str()));
    } catch (const document_error&) {
        return false;
    }
    paint = decoration::colour;
    return true;
}

// The decoration shorthand: its line words, at most one style and at most
// one colour, in any order. What it leaves out is solid, in the element's
// own paint. A word that fits none of them leaves the property alone.
struct decoration_value {
    std::uint32_t lines = 0;
    std::uint32_t style = decoration::solid;
    std::uint32_t paint = decoration::element_paint;
    packed_argb colour = 0;

    std::uint32_t packed() const
    {
        return lines | style << decoration::style_shift | paint << decoration::paint_shift;
    }
};

bool read_decoration_shorthand(const char* value, decoration_value& out)
{
    bool styled = false;
    for (std::string_view word : value_words(value)) {
        if (keyword_bits(word, decoration_words, out.lines)) continue;
        std::uint32_t style = 0;
        if (!styled && keyword_bits(word, decoration_styles, style)) {
            out.style = style;
            styled = true;
        } else if (out.paint != decoration::element_paint || !read_decoration_colour(word, out.paint, out.colour)) {
            return false;
        }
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

// A font-size keyword as the size it names: the absolute ones as browsers
// size them, "medium" being 16 px, and "larger" and "smaller" a step of 1.2
// up or down from the parent's size. False for any other text.
bool font_size_keyword(const char* value, double parent, double& size)
{
    struct named_size {
        std::string_view word;
        double size;
    };
    static constexpr named_size sizes[] = {{"xx-small", 9.0}, {"x-small", 10.0}, {"small", 13.0},
                                           {"medium", 16.0},  {"large", 18.0},   {"x-large", 24.0},
                                           {"xx-large", 32.0}, {"xxx-large", 48.0}};
    std::string_view text(value);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text == "larger") size = parent * 1.2;
    else if (text == "smaller") size = parent / 1.2;
    else {
        const auto* found = std::ranges::find(sizes, text, &named_size::word);
        if (found == std::ranges::end(sizes)) return false;
        size = found->size;
    }
    return true;
}

// The size word of a font description, as the font shorthand writes it
// ("bold 12px/30px Serif"), sets the font size when it is a length; the
// line height after the slash has no use here. Any other size word leaves
// the size alone, as descriptions always could carry one. The shorthand
// sets the variant too: small capitals when it names them, else normal.
void read_shorthand_size(document_loader& loader, element& e, const char* description)
{
    font_request request = parse_font_words(description);
    loader.add_attribute(e, slot::font_variant, request.small_caps ? variant_code::small_caps : variant_code::normal);
    if (char* slash = std::strchr(request.size, '/')) *slash = '\0';
    const char* word = request.size;
    double named = 0.0;
    if (font_size_keyword(word, loader.parent_length_basis(e).font_size, named)) {
        loader.add_attribute(e, slot::font_size, float_value(float(named)));
        return;
    }
    if (!std::isdigit(static_cast<unsigned char>(word[0])) && word[0] != '.') return;
    try {
        bool fraction = false;
        const double size = to_length(word, &fraction);
        if (!fraction) loader.add_attribute(e, slot::font_size, float_value(float(size)));
    } catch (const document_error&) {
        // Not a length: a word the description ignores.
    }
}

// How a property's text becomes entries.
enum class reading : std::uint8_t {
    paint,          // switched on, then a colour, currentColor or a server with its fallback
    color,          // currentColor writes nothing: the parent's colour is already in the record
    number,
    fraction,
    length,         // a keyword is ignored
    keyword,        // the value of the first of the property's words the text equals
    dash_list,
    dash_offset,
    font,           // the description, and the size and variant it writes
    features,       // a feature list; one that can't be read is ignored
    kerning,        // "auto", or a length
    spacing,        // "normal" is none, else a length or a percentage of the font size
    decorations,    // a list of the property's words, their bits together
    decoration,     // the shorthand: lines, a style and a colour
    decoration_colour,
    baseline_shift,
    marker,
    markers,        // the shorthand: the three marker slots from `slot` on
    paint_order,
};

struct presentation_property {
    std::string_view name;
    reading read;
    int slot;
    std::span<const keyword> words{};
};

// Sorted by name, for binary search.
constexpr presentation_property presentation_properties[] = {
    {"alignment-baseline", reading::keyword, slot::alignment_baseline, alignment_baselines},
    {"baseline-shift", reading::baseline_shift, slot::baseline_shift},
    {"clip-rule", reading::keyword, slot::clip_rule, fill_rules},
    {"color", reading::color, slot::color},
    {"color-interpolation-filters", reading::keyword, slot::color_interpolation_filters, interpolation_spaces},
    {"direction", reading::keyword, slot::direction, directions},
    {"dominant-baseline", reading::keyword, slot::dominant_baseline, dominant_baselines},
    {"fill", reading::paint, slot::fill_on},
    {"fill-opacity", reading::fraction, slot::fill_opacity},
    {"fill-rule", reading::keyword, slot::fill_rule, fill_rules},
    {"font", reading::font, slot::font},
    {"font-feature-settings", reading::features, slot::font_features},
    {"font-kerning", reading::keyword, slot::font_kerning, kerning_modes},
    {"font-size", reading::length, slot::font_size},
    {"font-variant", reading::keyword, slot::font_variant, font_variants},
    {"font-variant-caps", reading::keyword, slot::font_variant, font_variants},
    {"kerning", reading::kerning, slot::kerning},
    {"letter-spacing", reading::spacing, slot::letter_spacing},
    {"marker", reading::markers, slot::marker_start},
    {"marker-end", reading::marker, slot::marker_end},
    {"marker-mid", reading::marker, slot::marker_mid},
    {"marker-start", reading::marker, slot::marker_start},
    {"paint-order", reading::paint_order, slot::paint_order},
    {"stroke", reading::paint, slot::stroke_on},
    {"stroke-dasharray", reading::dash_list, slot::stroke_dasharray},
    {"stroke-dashoffset", reading::dash_offset, slot::stroke_dashoffset},
    {"stroke-linecap", reading::keyword, slot::stroke_linecap, line_caps},
    {"stroke-linejoin", reading::keyword, slot::stroke_linejoin, line_joins},
    {"stroke-miterlimit", reading::number, slot::stroke_miterlimit},
    {"stroke-opacity", reading::fraction, slot::stroke_opacity},
    {"stroke-width", reading::length, slot::stroke_width},
    {"text-anchor", reading::keyword, slot::text_anchor, anchors},
    {"text-decoration", reading::decoration, slot::text_decoration},
    {"text-decoration-color", reading::decoration_colour, slot::text_decoration_paint},
    {"text-decoration-line", reading::decorations, slot::text_decoration_line, decoration_words},
    {"text-decoration-style", reading::keyword, slot::text_decoration_style, decoration_styles},
    {"unicode-bidi", reading::keyword, slot::unicode_bidi, bidi_modes},
    {"visibility", reading::keyword, slot::visibility, visibilities},
    {"word-spacing", reading::spacing, slot::word_spacing},
    {"writing-mode", reading::keyword, slot::writing_mode, writing_modes},
    {"xml:space", reading::keyword, slot::xml_space, white_spaces},
};
static_assert(std::ranges::is_sorted(presentation_properties, {}, &presentation_property::name));
static_assert(slot::marker_mid == slot::marker_start + 1 && slot::marker_end == slot::marker_start + 2);

// The property of that exact name, or null.
const presentation_property* find_property(const char* name)
{
    const std::string_view key(name);
    const auto found = std::ranges::lower_bound(presentation_properties, key, {}, &presentation_property::name);
    return found != std::ranges::end(presentation_properties) && found->name == key ? found : nullptr;
}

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
    // A font-size keyword names its size; any other keyword where a length
    // goes is one this system doesn't know, and is ignored like one instead
    // of failing the document.
    // A font size's em and percentages are of the parent's size.
    auto length = [&](int slot) {
        const bool font = slot == slot::font_size;
        double named = 0.0;
        if (font && font_size_keyword(value, parent_length_basis(e).font_size, named)) {
            add_attribute(e, slot, float_value(float(named)));
            return;
        }
        if (is_keyword(value)) return;
        const length_basis basis = font ? parent_length_basis(e) : length_basis_for(e);
        const double v = to_length(value, basis, font ? length_axis::font : length_axis::other);
        add_attribute(e, slot, float_value(float(v)));
    };

    // "inherit" takes the parent's value, which copying the record from the
    // root down already gives: the attribute writes nothing. Only an id may
    // be spelled so; ids never reach here with anything else to do.
    if (is_wide_keyword(value, wide_keyword::inherit, keyword_spelling::lower_case) && !is(name, "id")) return true;
    const presentation_property* property = find_property(name);
    if (!property) return false;
    const int slot = property->slot;
    switch (property->read) {
    case reading::paint: parse_paint(e, slot, value); break;
    case reading::color:
        if (!is_current_color(value)) add_attribute(e, slot, pack_argb(parse_color(value)));
        break;
    case reading::number: number(slot); break;
    case reading::fraction: fraction(slot); break;
    case reading::length: length(slot); break;
    case reading::keyword: keyword_slot(*this, e, slot, value, property->words); break;
    case reading::paint_order: {
        // An order that can't be read is no declaration: the inherited one
        // stays.
        unsigned order = normal_paint_order;
        if (read_paint_order(value, order)) add_attribute(e, slot, order);
        break;
    }
    case reading::dash_list: {
        // "none" leaves an inherited dash list in force; a list longer than
        // the buffer is ignored. Lists that differ only in their spacing
        // share one dash element.
        char text[257];
        if (!is(value, "none") && strip_list_spaces(value, text, sizeof text))
            add_attribute(e, slot, index_value(element_for_value(slot, e, text)));
        break;
    }
    case reading::dash_offset:
        // A dash offset runs along the path, neither across nor down, so
        // its percentage is of the viewport's diagonal measure; any other
        // offset keeps being read as a plain number.
        if (std::strchr(value, '%')) length(slot);
        else number(slot);
        break;
    case reading::font:
        add_attribute(e, slot, index_value(element_for_value(slot, e, value)));
        // A description composed from font-family, font-style, font-weight
        // and font-stretch carries the size word "72px" for its form only; one
        // the document writes says its size. (Composing happens while the
        // parts are held, which is also so when the document writes the
        // font after a part on the same element; the parts then win.)
        if (!style_.has_font_parts()) read_shorthand_size(*this, e, value);
        break;
    case reading::features: {
        std::vector<font_feature> features;
        std::string key;
        if (!read_feature_settings(value, features, key)) break;
        add_attribute(e, slot, index_value(key == "normal" ? -1 : feature_list_for(e, std::move(key), std::move(features))));
        break;
    }
    case reading::kerning:
        if (is(value, "auto")) add_attribute(e, slot, float_value(-1.0f));
        else length(slot);
        break;
    case reading::spacing:
        // A percentage is of the element's font size, as for an em.
        if (is(value, "normal")) {
            add_attribute(e, slot, float_value(0.0f));
        } else if (std::strchr(value, '%') && !is_keyword(value)) {
            bool fraction = false;
            const double amount = to_length(value, &fraction);
            add_attribute(e, slot, float_value(float(amount * length_basis_for(e).font_size)));
        } else {
            length(slot);
        }
        break;
    case reading::decorations: {
        std::uint32_t bits = 0;
        if (read_decorations(value, property->words, bits)) add_attribute(e, slot, bits);
        break;
    }
    case reading::decoration: {
        decoration_value read;
        if (!read_decoration_shorthand(value, read)) break;
        if (read.paint == decoration::colour) add_attribute(e, slot::text_decoration_colour, read.colour);
        add_attribute(e, slot, read.packed());
        break;
    }
    case reading::decoration_colour: {
        std::uint32_t paint = 0;
        packed_argb colour = 0;
        const std::vector<std::string_view> words = value_words(value);
        if (words.size() != 1 || !read_decoration_colour(words[0], paint, colour)) break;
        if (paint == decoration::colour) add_attribute(e, slot::text_decoration_colour, colour);
        add_attribute(e, slot, paint);
        break;
    }
    case reading::baseline_shift: read_baseline_shift(*this, e, value); break;
    case reading::marker: add_attribute(e, slot, marker_reference(value)); break;
    case reading::markers: {
        const std::uint32_t marker = marker_reference(value);
        for (int n = slot; n < slot + 3; ++n) add_attribute(e, n, marker);
        break;
    }
    }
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
    std::string reference;
    if (const char* after = read_url_reference(value, reference)) {
        // A reference into another document is not followed: it finds no
        // server here, like an id no element has. White space inside the
        // id is dropped, and the id cut to the longest one a row holds.
        int server = -1;
        if (!reference.empty() && reference[0] == '#') {
            std::string id;
            for (char c : reference.substr(1))
                if (!std::isspace(static_cast<unsigned char>(c)) && id.size() + 1 < element_entry::name_capacity) id += c;
            server = resolve_reference(id.c_str());
        }
        add_attribute(e, on_slot, 1);
        add_attribute(e, server_slot, index_value(server));
        // A colour after the reference paints when the reference finds no
        // paint server; "none" there, or nothing, paints nothing then.
        const char* fallback = after;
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
    if (const context_paint_word word = context_paint_of(value); word != context_paint_word::neither) {
        add_attribute(e, kind_slot, word == context_paint_word::fill ? paint_kind::context_fill : paint_kind::context_stroke);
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
        if ((slot == slot::font ? held->is_a(element_family::font) : held->is_a(element_kind::dash))) return index;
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

int document_loader::feature_list_for(element& e, std::string key, std::vector<font_feature> features)
{
    // Keys start with a quote, which no id the document could refer to
    // does by accident.
    int index = resolve_reference(key.c_str());
    if (index == -1) return index;
    if (const element* held = elements_.at(index)) {
        if (held->is_a(element_kind::feature_list)) return index;
        index = elements_.append("");
    }
    auto* list = new feature_list_element(&e, e.depth() + 1, std::move(key), std::move(features));
    set_entry(index, list, -1);
    list->end_element(*this);
    return index;
}

int document_loader::make_opacity_element(element& owner, int depth, double opacity)
{
    group_compositing compositing;
    compositing.opacity = opacity;
    return make_group_element(owner, depth, compositing);
}

int document_loader::make_group_element(element& owner, int depth, const group_compositing& compositing)
{
    double opacity = compositing.opacity;
    if (!(opacity >= 0.0)) opacity = 0.0;
    if (opacity > 1.0) opacity = 1.0;
    unsigned cover = unsigned(opacity * 255.0 + 0.5);
    if (cover == 255 && compositing.blend == blend_mode::normal && !compositing.isolate) return -1;
    opacity_element* made =
        adopt(std::make_unique<opacity_element>(&owner, depth, cover));
    made->end_element(*this);
    return made->index();
}

} // namespace dorlin
