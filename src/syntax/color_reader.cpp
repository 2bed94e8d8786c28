#include "syntax/color_reader.hpp"

#include "syntax/color_keywords.hpp"
#include "syntax/decimal.hpp"
#include "syntax/exception.hpp"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace dorlin {

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

rgba8 from_rgb(std::uint32_t rgb) { return rgba8(agg::int8u(rgb >> 16), agg::int8u(rgb >> 8), agg::int8u(rgb), 255); }

// "#rrggbb", or "#rgb" with each digit doubled. Any other count of digits
// is one number read as 0xrrggbb; a number too long for 32 bits saturates.
// Characters after the digits are ignored.
rgba8 hex_color(const char* digits)
{
    std::uint32_t number = 0;
    int count = 0;
    for (int d; (d = hex_digit(digits[count])) >= 0; ++count)
        number = number > 0x0fffffffu ? 0xffffffffu : (number << 4) | std::uint32_t(d);
    if (count == 3) {
        std::uint32_t r = (number >> 8) & 0xf, g = (number >> 4) & 0xf, b = number & 0xf;
        number = (r * 0x11) << 16 | (g * 0x11) << 8 | b * 0x11;
    }
    return from_rgb(number);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One rgb() component after its white space: an integer clamped to
// 0..255, or a percentage of 255 rounded half up. Returns the end of the
// component, or null when none can be read.
const char* read_component(const char* p, int& value)
{
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    double number = 0;
    const char* end = read_decimal(p, number);
    if (end == p) return nullptr;
    if (*end == '%') {
        double percent = number < 0 ? 0 : number > 100 ? 100 : number;
        value = int(percent * 255.0 / 100.0 + 0.5);
        return end + 1;
    }
    // Without "%" only the integer part is the component.
    const char* q = p + (*p == '+' || *p == '-');
    if (!is_digit(*q)) return nullptr;
    long magnitude = 0;
    for (; is_digit(*q); ++q)
        if (magnitude <= 255) magnitude = magnitude * 10 + (*q - '0');
    value = *p == '-' ? 0 : magnitude > 255 ? 255 : int(magnitude);
    return q;
}

// "rgb(" is already read: three components separated by commas. A
// component that can't be read is 0, and so are those after it; whatever
// follows the third, the closing parenthesis included, is not looked at.
rgba8 rgb_function(const char* p)
{
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (*p != ',') break;
            ++p;
        }
        p = read_component(p, rgb[i]);
        if (!p) break;
    }
    return rgba8(agg::int8u(rgb[0]), agg::int8u(rgb[1]), agg::int8u(rgb[2]), 255);
}

} // namespace

rgba8 parse_color(const char* text)
{
    while (*text == ' ') ++text;
    if (*text == '#') return hex_color(text + 1);
    if (std::strncmp(text, "rgb(", 4) == 0) return rgb_function(text + 4);
    const color_keyword* keyword = find_color_keyword(text);
    if (!keyword) throw svg::exception("parse_color: Invalid color name '%s'", text);
    return rgba8(keyword->r, keyword->g, keyword->b, keyword->a);
}

} // namespace dorlin
