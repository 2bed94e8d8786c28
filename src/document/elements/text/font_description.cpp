#include "document/elements/text/font_description.hpp"

#include "document/elements/structure/element.hpp"
#include "document/visit_context.hpp"
#include "document/elements/text/font_element.hpp"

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

namespace {

struct stretch_keyword {
    const char* word;
    double percent;
};

const stretch_keyword stretch_keywords[] = {
    {"ultra-condensed", 50.0}, {"extra-condensed", 62.5}, {"condensed", 75.0},
    {"semi-condensed", 87.5},  {"normal", 100.0},         {"semi-expanded", 112.5},
    {"expanded", 125.0},       {"extra-expanded", 150.0}, {"ultra-expanded", 200.0},
};

} // namespace

bool read_stretch(const char* text, double& percent)
{
    for (const stretch_keyword& k : stretch_keywords) {
        if (std::strcmp(text, k.word) == 0) {
            percent = k.percent;
            return true;
        }
    }
    if (!std::isdigit(static_cast<unsigned char>(text[0])) && text[0] != '.') return false;
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    if (!end || std::strcmp(end, "%") != 0 || !(number >= 50.0 && number <= 200.0)) return false;
    percent = number;
    return true;
}

const char* stretch_word(double percent, char (&word)[16])
{
    for (const stretch_keyword& k : stretch_keywords)
        if (percent == k.percent) return k.word;
    std::snprintf(word, sizeof word, "%g%%", percent);
    return word;
}

const char* format_font_description(char* buffer, std::size_t size, const char* family, bool italic, int weight,
                                    double stretch)
{
    char percent[16];
    const char* words[] = {italic ? "italic" : "", weight == 400 ? "" : weight_word(weight, ""),
                           stretch == normal_stretch ? "" : stretch_word(stretch, percent), "72px", family};
    return join_words(buffer, size, words, 5, ' ');
}

namespace {

// The font in force at an element: the defaults, then every ancestor's
// entries from the root down, then the element's own.
font_element* font_at(element* e)
{
    if (!e) return nullptr;
    collect_context collect;
    e->visit_ancestors(collect);
    return static_cast<font_element*>(collect.element_at(collect.record().index(slot::font), element_family::font));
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

const char* compose_font_description(char* buffer, std::size_t size, const font_parts& parts, element* parent)
{
    // A stretch the element writes that is none leaves the inherited one.
    double stretch = normal_stretch;
    if (parts.stretch[0] && !read_stretch(parts.stretch, stretch)) parts.stretch[0] = '\0';
    font_element* inherited = nullptr;
    bool looked = false;
    if (!parts.family[0] || !parts.style[0] || !parts.weight[0] || !parts.stretch[0]) {
        inherited = font_at(parent);
        looked = true;
        char percent[16];
        fill_part(parts.family, parts.family_size, inherited ? inherited->family() : "Serif");
        fill_part(parts.style, parts.style_size, inherited && inherited->is_italic() ? "italic" : "normal");
        fill_part(parts.weight, parts.weight_size, inherited ? weight_word(inherited->weight(), "normal") : "normal");
        fill_part(parts.stretch, parts.stretch_size,
                  inherited ? stretch_word(inherited->stretch(), percent) : "normal");
        read_stretch(parts.stretch, stretch);
    }
    if (std::strcmp(parts.weight, "bolder") == 0 || std::strcmp(parts.weight, "lighter") == 0) {
        if (!looked) inherited = font_at(parent);
        settle_weight(parts.weight, parts.weight_size, inherited ? inherited->weight() : 400);
    } else {
        settle_weight(parts.weight, parts.weight_size, 400);
    }
    // Normal width writes no word, so descriptions that never name a
    // stretch read as they always did.
    const char* words[] = {parts.style, parts.weight, stretch == normal_stretch ? "" : parts.stretch, "72px",
                           parts.family};
    return join_words(buffer, size, words, 5, ' ');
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

bool starts_like_size(const char* text) { return std::isdigit(static_cast<unsigned char>(*text)) || *text == '.'; }

// Applies a style, weight or stretch word; false for any other word.
// `next` is the text after the word.
bool take_word(const char* word, const char* next, font_request& request)
{
    static const char* const weights[] = {"100", "200", "300", "400", "500", "600", "700", "800", "900"};
    if (std::strcmp(word, "normal") == 0) return true;
    if (std::strcmp(word, "small-caps") == 0) {
        request.small_caps = true;
        return true;
    }
    if (std::strchr(word, '%') ? starts_like_size(next) && read_stretch(word, request.stretch)
                               : read_stretch(word, request.stretch))
        return true;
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
        if (!take_word(word, rest, request)) break;
        rest = next_word(rest, word);
    }
    request.family = rest;
    std::snprintf(request.size, sizeof request.size, "%s", word);
    return request;
}

void parse_font_description(font_element& font, const char* description)
{
    font_request request = parse_font_words(description);
    font.select_font(request.family, request.italic, request.weight, request.stretch);
}

} // namespace dorlin
