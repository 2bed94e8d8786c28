#include "syntax/length.hpp"

#include "syntax/decimal.hpp"
#include "syntax/exception.hpp"

#include <cctype>
#include <cstring>

namespace dorlin {

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* skip_space(const char* p)
{
    while (is_space(*p)) ++p;
    return p;
}

struct length_unit {
    const char* text;
    double factor; // user units per unit
};

// Tested in this order against the first one or two characters of the unit,
// so "mm" is met before "m".
constexpr length_unit units[] = {
    {"px", 1.0},        {"pt", 1.25},     {"pc", 15.0}, {"mm", 3.543307},
    {"cm", 35.43307},   {"m", 3543.307},  {"in", 90.0},
};

} // namespace

double to_length(const char* text, bool* relative)
{
    if (relative) *relative = false;
    const char* p = skip_space(text);
    if (*p == '\0') return 0.0;

    // Lengths keep single precision: 0.1 is 0.100000001490116.
    float number = 0;
    const char* after = read_decimal(p, number);
    if (after == p) throw svg::exception("to_length: Bad SVG syntax - attribute has no value");

    // The unit is at most two characters; whatever follows it is not read.
    const char* unit_start = skip_space(after);
    char unit[3] = {};
    for (int i = 0; i < 2 && unit_start[i] != '\0' && !is_space(unit_start[i]); ++i) unit[i] = unit_start[i];
    if (unit[0] == '\0') return number;

    if (unit[0] == '%') {
        if (!relative) throw svg::exception("to_length: this relative value is not handled: %s.", text);
        *relative = true;
        return number * 0.01;
    }
    for (const length_unit& u : units)
        if (std::strncmp(unit, u.text, std::strlen(u.text)) == 0) return number * u.factor;
    throw svg::exception("to_length: Unknown unit in the length: %s.", unit);
}

double to_number(const char* text)
{
    while (*text == ' ') ++text;
    double value = 0;
    read_decimal(text, value);
    return value;
}

const char* next_item(const char* text, char separator, char* buffer, std::size_t buffer_size)
{
    std::size_t kept = 0;
    const char* p = text;
    for (; *p != '\0' && *p != separator; ++p)
        if (!is_space(*p) && kept + 1 < buffer_size) buffer[kept++] = *p;
    if (buffer_size > 0) buffer[kept] = '\0';
    return *p != '\0' ? p + 1 : p; // step over the separator
}

char* strip_spaces(const char* text, char* buffer, std::size_t buffer_size)
{
    // The terminator needs its byte too: a text of buffer_size characters
    // would overflow the buffer, so it is refused like a longer one.
    if (std::strlen(text) >= buffer_size) return nullptr;
    char* out = buffer;
    for (const char* p = text; *p != '\0'; ++p)
        if (!is_space(*p)) *out++ = *p;
    *out = '\0';
    return buffer;
}

char* strip_list_spaces(const char* text, char* buffer, std::size_t buffer_size)
{
    if (std::strlen(text) >= buffer_size) return nullptr;
    char* out = buffer;
    for (const char* p = text; *p != '\0';) {
        if (!is_space(*p)) {
            *out++ = *p++;
            continue;
        }
        while (is_space(*p)) ++p;
        bool between_items = out != buffer && out[-1] != ',' && *p != '\0' && *p != ',';
        if (between_items) *out++ = ',';
    }
    *out = '\0';
    return buffer;
}

} // namespace dorlin
