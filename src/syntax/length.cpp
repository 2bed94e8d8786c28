#include "syntax/length.hpp"

#include "syntax/decimal.hpp"
#include "base/exception.hpp"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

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

namespace {

struct relative_unit {
    const char* text;
    double (*size)(const length_basis& b); // user units per unit
};

double em(const length_basis& b) { return b.font_size; }
double half_em(const length_basis& b) { return b.font_size * 0.5; }
double rem(const length_basis& b) { return b.root_font_size; }
double vw(const length_basis& b) { return b.viewport_width * 0.01; }
double vh(const length_basis& b) { return b.viewport_height * 0.01; }
double vmin(const length_basis& b) { return (b.viewport_width < b.viewport_height ? b.viewport_width : b.viewport_height) * 0.01; }
double vmax(const length_basis& b) { return (b.viewport_width > b.viewport_height ? b.viewport_width : b.viewport_height) * 0.01; }
double quarter_mm(const length_basis&) { return 3.543307 * 0.25; }

// Longer names first, so "rem" is not read as "re" and "vmin" as "vm".
constexpr relative_unit relative_units[] = {
    {"vmin", vmin}, {"vmax", vmax}, {"rem", rem}, {"em", em}, {"ex", half_em},
    {"ch", half_em}, {"vw", vw},    {"vh", vh},   {"Q", quarter_mm},
};

double percent_base(const length_basis& b, length_axis axis)
{
    if (axis == length_axis::horizontal) return b.viewport_width;
    if (axis == length_axis::vertical) return b.viewport_height;
    if (axis == length_axis::font) return b.font_size;
    return diagonal_measure(b);
}

// The number and where its unit starts, after the checks every length
// reader makes. Null `unit` for an empty text.
float read_number(const char* text, const char*& unit)
{
    const char* p = skip_space(text);
    unit = nullptr;
    if (*p == '\0') return 0.0f;
    // Lengths keep single precision: 0.1 is 0.100000001490116.
    float number = 0;
    const char* after = read_decimal(p, number);
    if (after == p) throw document_error("to_length: Bad SVG syntax - attribute has no value");
    unit = skip_space(after);
    return number;
}

// The unit as to_length reads it: at most two characters, whatever
// follows them is not read.
void short_unit(const char* start, char (&unit)[3])
{
    for (int i = 0; i < 2 && start[i] != '\0' && !is_space(start[i]); ++i) unit[i] = start[i];
}

const length_unit* absolute_unit(const char* unit)
{
    for (const length_unit& u : units)
        if (std::strncmp(unit, u.text, std::strlen(u.text)) == 0) return &u;
    return nullptr;
}

} // namespace

double diagonal_measure(const length_basis& b)
{
    return std::sqrt((b.viewport_width * b.viewport_width + b.viewport_height * b.viewport_height) * 0.5);
}

double to_length(const char* text, bool* relative)
{
    if (relative) *relative = false;
    const char* unit_start = nullptr;
    const float number = read_number(text, unit_start);
    if (!unit_start) return 0.0;

    char unit[3] = {};
    short_unit(unit_start, unit);
    if (unit[0] == '\0') return number;

    if (unit[0] == '%') {
        if (!relative) throw document_error("to_length: this relative value is not handled: %s.", text);
        *relative = true;
        return number * 0.01;
    }
    if (const length_unit* u = absolute_unit(unit)) return number * u->factor;
    throw document_error("to_length: Unknown unit in the length: %s.", unit);
}

double to_length(const char* text, const length_basis& basis, length_axis axis)
{
    const char* unit_start = nullptr;
    const float number = read_number(text, unit_start);
    if (!unit_start) return 0.0;
    if (*unit_start == '%') return number * 0.01 * percent_base(basis, axis);
    for (const relative_unit& u : relative_units)
        if (std::strncmp(unit_start, u.text, std::strlen(u.text)) == 0) return number * u.size(basis);

    char unit[3] = {};
    short_unit(unit_start, unit);
    if (unit[0] == '\0') return number;
    if (const length_unit* u = absolute_unit(unit)) return number * u->factor;
    throw document_error("to_length: Unknown unit in the length: %s.", unit);
}

const char* css_length_unit(const char* unit)
{
    static constexpr const char* units[] = {"",   "px", "pt", "pc", "mm", "cm", "in",   "Q",
                                            "em", "ex", "ch", "rem", "vw", "vh", "vmin", "vmax"};
    for (const char* u : units)
        if (strcasecmp(unit, u) == 0) return u;
    return nullptr;
}

bool read_css_length(const char* token, const length_basis& basis, double& value)
{
    double number = 0.0;
    const char* end = read_decimal(token, number);
    if (end == token || !std::isfinite(number)) return false;
    const char* unit = css_length_unit(end);
    if (!unit) return false;
    // The number as written, with its unit spelt as the reader below knows it.
    const std::string spelt = std::string(token, end) + unit;
    try {
        value = to_length(spelt.c_str(), basis, length_axis::other);
    } catch (const document_error&) {
        return false;
    }
    return std::isfinite(value);
}

double to_number(const char* text)
{
    while (*text == ' ') ++text;
    double value = 0;
    read_decimal(text, value);
    return value;
}

bool read_number_or_percentage(const char* text, double& value)
{
    // Read at the precision of every other length, so that a number means
    // the same here as there.
    while (is_space(*text)) ++text;
    float number = 0;
    const char* end = read_decimal(text, number);
    if (end == text) return false;
    value = number;
    if (*end == '%') {
        value = number * 0.01;
        ++end;
    }
    while (is_space(*end)) ++end;
    return *end == '\0';
}

double to_fraction(const char* text)
{
    while (*text == ' ') ++text;
    double value = 0;
    const char* end = read_decimal(text, value);
    return end != text && *end == '%' ? value * 0.01 : value;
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
