/*
 * Reads an angle in two parts: read_angle checks the number, the unit and the end of the text,
 * then degrees_of converts.
 */
#include "syntax/angle_reader.hpp"

#include "syntax/decimal.hpp"

#include <cctype>
#include <cmath>
#include <cstring>

namespace dorlin {

double degrees_of(double number, const char* unit)
{
    // Only the first letters are compared, so the unit may run on into other text, such as the
    // next component of a colour.
    if (std::strncmp(unit, "rad", 3) == 0) return number * 180.0 / 3.141592653589793;
    if (std::strncmp(unit, "grad", 4) == 0) return number * 0.9;
    if (std::strncmp(unit, "turn", 4) == 0) return number * 360.0;
    return number;
}

bool read_angle(const char* text, double& degrees)
{
    auto skip_spaces = [](const char* p) {
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        return p;
    };
    const char* p = skip_spaces(text);
    double number = 0;
    const char* end = read_decimal(p, number);
    if (end == p || !std::isfinite(number)) return false;
    const char* unit = end;
    std::size_t length = 0;
    while (std::isalpha(static_cast<unsigned char>(unit[length]))) ++length;
    if (*skip_spaces(unit + length) != '\0') return false;
    // The length is checked as well because degrees_of would take "radx" for radians. Letter case
    // counts, so "DEG" is refused; "100grad" passes and gives 90.
    const bool known = length == 0 || (length == 3 && std::strncmp(unit, "deg", 3) == 0) ||
                       (length == 3 && std::strncmp(unit, "rad", 3) == 0) ||
                       (length == 4 && (std::strncmp(unit, "grad", 4) == 0 || std::strncmp(unit, "turn", 4) == 0));
    if (!known) return false;
    degrees = degrees_of(number, unit);
    return true;
}

} // namespace dorlin
