#include "text/font_description.hpp"

#include "elements/element.hpp"
#include "elements/visit_context.hpp"
#include "text/font_element.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dorlin {

const char* join_words(char* buffer, std::size_t size, const char* const* words, std::size_t count, char separator)
{
    if (size == 0) return nullptr;
    std::size_t used = 0;
    std::size_t remaining = size - 1; // the terminator's byte
    for (std::size_t i = 0; i < count; ++i) {
        if (remaining == 0) return nullptr;
        if (i > 0 && used > 0 && buffer[used - 1] != separator) {
            buffer[used++] = separator;
            --remaining;
        }
        for (const char* w = words[i]; w && *w; ++w) {
            if (remaining == 0) return nullptr;
            buffer[used++] = *w;
            --remaining;
        }
    }
    if (remaining == 0) return nullptr;
    if (used > 0 && buffer[used - 1] == separator) --used;
    buffer[used] = '\0';
    return buffer;
}

const char* weight_word(int weight, const char* regular)
{
    switch (weight) {
    case 100: return "100";
    case 200: return "200";
    case 300: return "300";
    case 500: return "500";
    case 600: return "600";
    case 700: return "bold";
    case 800: return "800";
    case 900: return "900";
    default: return regular;
    }
}

const char* format_font_description(char* buffer, std::size_t size, const char* family, bool italic, int weight)
{
    const char* words[] = {italic ? "italic" : "", weight == 400 ? "" : weight_word(weight, ""), "72px", family};
    return join_words(buffer, size, words, 4, ' ');
}

namespace {

// The font in force at an element: the defaults, then every ancestor's
// entries from the root down, then the element's own.
font_element* font_at(element* e)
{
    if (!e) return nullptr;
    collect_context collect;
    e->visit_ancestors(collect);
    return static_cast<font_element*>(collect.element_at(collect.record().index(slot::font), "ext:font"));
}

void fill_part(char* part, std::size_t size, const char* word)
{
    if (!part[0]) std::snprintf(part, size, "%s", word);
}

// "bolder" and "lighter" step from the inherited weight as CSS steps them;
// a number between the hundreds goes to the nearest hundred (fonts come in
// hundreds), clamped to 100..900. Other words stay as they are.
void settle_weight(char* weight, std::size_t size, int inherited)
{
    int value = -1;
    if (std::strcmp(weight, "bolder") == 0) value = inherited < 350 ? 400 : inherited < 550 ? 700 : 900;
    else if (std::strcmp(weight, "lighter") == 0) value = inherited < 550 ? 100 : inherited < 750 ? 400 : 700;
    else if (std::isdigit(static_cast<unsigned char>(weight[0]))) {
        char* end = nullptr;
        const double number = std::strtod(weight, &end);
        if (end && *end == '\0' && number >= 1 && number <= 1000) {
            value = int(number / 100.0 + 0.5) * 100;
            value = value < 100 ? 100 : value > 900 ? 900 : value;
            // The nine hundreds are words of their own already.
            if (double(value) == number && std::strlen(weight) == 3) value = -1;
        }
    }
    if (value != -1) std::snprintf(weight, size, "%s", weight_word(value, "normal"));
}

} // namespace

const char* compose_font_description(char* buffer, std::size_t size, char* family, std::size_t family_size, char* style,
                                     std::size_t style_size, char* weight, std::size_t weight_size, element* parent)
{
    font_element* inherited = nullptr;
    bool looked = false;
    if (!family[0] || !style[0] || !weight[0]) {
        inherited = font_at(parent);
        looked = true;
        fill_part(family, family_size, inherited ? inherited->family() : "Serif");
        fill_part(style, style_size, inherited && inherited->is_italic() ? "italic" : "normal");
        fill_part(weight, weight_size, inherited ? weight_word(inherited->weight(), "normal") : "normal");
    }
    if (std::strcmp(weight, "bolder") == 0 || std::strcmp(weight, "lighter") == 0) {
        if (!looked) inherited = font_at(parent);
        settle_weight(weight, weight_size, inherited ? inherited->weight() : 400);
    } else {
        settle_weight(weight, weight_size, 400);
    }
    const char* words[] = {style, weight, "72px", family};
    return join_words(buffer, size, words, 4, ' ');
}

namespace {

constexpr std::size_t word_capacity = 64; // at most 63 characters kept

// Copies the word up to the next space (consumed), without white space.
const char* next_word(const char* text, char* word)
{
    std::size_t n = 0;
    for (; *text && *text != ' '; ++text) {
        if (std::isspace(static_cast<unsigned char>(*text))) continue;
        if (n + 1 < word_capacity) word[n++] = *text;
    }
    word[n] = '\0';
    return *text == ' ' ? text + 1 : text;
}

// Applies a style or weight word; false for any other word.
bool take_word(const char* word, font_request& request)
{
    static const char* const weights[] = {"100", "200", "300", "400", "500", "600", "700", "800", "900"};
    if (std::strcmp(word, "normal") == 0 || std::strcmp(word, "small-caps") == 0) return true;
    if (std::strcmp(word, "italic") == 0 || std::strcmp(word, "oblique") == 0) {
        request.italic = true;
        return true;
    }
    if (std::strcmp(word, "bold") == 0) {
        request.weight = 700;
        return true;
    }
    for (int i = 0; i < 9; ++i) {
        if (std::strcmp(word, weights[i]) == 0) {
            request.weight = 100 * (i + 1);
            return true;
        }
    }
    return false;
}

} // namespace

font_request parse_font_words(const char* description)
{
    font_request request;
    char word[word_capacity] = "normal";
    const char* rest = description;
    // A word is looked at only once the one after it has been read, so the
    // word just before the family is always taken as the size word.
    while (*rest) {
        if (!take_word(word, request)) break;
        rest = next_word(rest, word);
    }
    request.family = rest;
    std::snprintf(request.size, sizeof request.size, "%s", word);
    return request;
}

void parse_font_description(font_element& font, const char* description)
{
    font_request request = parse_font_words(description);
    font.select_font(request.family, request.italic, request.weight);
}

} // namespace dorlin
