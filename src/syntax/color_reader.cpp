#include "syntax/color_reader.hpp"

#include "syntax/color_functions.hpp"
#include "syntax/color_keywords.hpp"
#include "syntax/hex_digit.hpp"
#include "base/exception.hpp"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace dorlin {

namespace {

rgba8 from_rgb(std::uint32_t rgb) { return rgba8(agg::int8u(rgb >> 16), agg::int8u(rgb >> 8), agg::int8u(rgb), 255); }

// A digit doubled: "#abc" means "#aabbcc".
std::uint32_t doubled(std::uint32_t digit) { return digit * 0x11; }

// "#rrggbb" and "#rrggbbaa", or "#rgb" and "#rgba" with each digit doubled.
// Any other count of digits is one number read as 0xrrggbb; a number too
// long for 32 bits saturates. Characters after the digits are ignored.
rgba8 hex_color(const char* digits)
{
    std::uint32_t number = 0;
    int count = 0;
    for (int d; (d = hex_digit(digits[count])) >= 0; ++count)
        number = number > 0x0fffffffu ? 0xffffffffu : (number << 4) | std::uint32_t(d);
    auto nibble = [&](int i) { return (number >> (4 * (count - 1 - i))) & 0xf; };
    if (count == 3 || count == 4) {
        rgba8 c(agg::int8u(doubled(nibble(0))), agg::int8u(doubled(nibble(1))), agg::int8u(doubled(nibble(2))), 255);
        if (count == 4) c.a = agg::int8u(doubled(nibble(3)));
        return c;
    }
    if (count == 8) return rgba8(agg::int8u(number >> 24), agg::int8u(number >> 16), agg::int8u(number >> 8), agg::int8u(number));
    return from_rgb(number);
}

// Starts with the function name and its parenthesis, in any letter case.
const char* after_function(const char* text, const char* name)
{
    std::size_t n = std::strlen(name);
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != name[i]) return nullptr;
    return text + n;
}

bool same_word(const char* text, const char* lower_case)
{
    for (; *text && *lower_case; ++text, ++lower_case)
        if (std::tolower(static_cast<unsigned char>(*text)) != *lower_case) return false;
    return *text == '\0' && *lower_case == '\0';
}

// Keywords are matched in lower case; a name too long for any keyword is
// left as it is and not found.
const color_keyword* find_keyword_any_case(const char* text)
{
    char lower[color_keyword::name_max + 2] = {};
    for (std::size_t i = 0; i < sizeof lower - 1 && text[i]; ++i)
        lower[i] = char(std::tolower(static_cast<unsigned char>(text[i])));
    return std::strlen(text) > color_keyword::name_max ? nullptr : find_color_keyword(lower);
}

} // namespace

rgba8 parse_color(const char* text)
{
    while (*text == ' ') ++text;
    if (*text == '#') return hex_color(text + 1);
    for (const char* name : {"rgb(", "rgba("})
        if (const char* arguments = after_function(text, name)) return rgb_function(arguments);
    for (const char* name : {"hsl(", "hsla("})
        if (const char* arguments = after_function(text, name)) return hsl_function(arguments);
    if (same_word(text, "transparent")) return rgba8(0, 0, 0, 0);
    const color_keyword* keyword = find_keyword_any_case(text);
    if (!keyword) throw document_error("parse_color: Invalid color name '%s'", text);
    return rgba8(keyword->r, keyword->g, keyword->b, keyword->a);
}

bool is_current_color(const char* text)
{
    while (*text == ' ') ++text;
    return same_word(text, "currentcolor");
}

context_paint_word context_paint_of(const char* text)
{
    while (*text == ' ') ++text;
    if (same_word(text, "context-fill")) return context_paint_word::fill;
    if (same_word(text, "context-stroke")) return context_paint_word::stroke;
    return context_paint_word::neither;
}

} // namespace dorlin
