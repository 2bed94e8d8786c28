/*
 * Turns a sampling element's text into a probe limit from 1 to 64. Text that can't be read gives
 * 1, the same as a missing attribute.
 */
#include "document/wrapper_sampling.hpp"

#include "syntax/decimal.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

} // namespace

bool is_svg_root(const char* name)
{
    // Cut at the last colon, so "a:svg" compares as "svg".
    const char* local = std::strrchr(name, ':');
    return std::strcmp(local ? local + 1 : name, "svg") == 0;
}

bool is_sampling_element(const char* name)
{
    return std::strcmp(name, "tex:sampling") == 0 || std::strcmp(name, "sampling") == 0;
}

int read_sampling_anisotropy(const char** attributes)
{
    int anisotropy = 1;
    for (const char** a = attributes; a && a[0]; a += 2)
        if (std::strcmp(a[0], "anisotropy") == 0) anisotropy = sampling_anisotropy_of(a[1]);
    return anisotropy;
}

int sampling_anisotropy_of(const char* text)
{
    while (is_blank(*text)) ++text;
    double value = 0;
    const char* end = read_decimal(text, value);
    // An end that has not moved means no number was read, as for blank text.
    if (end == text) return 1;
    while (is_blank(*end)) ++end;
    if (*end != '\0') return 1; // a number followed by anything else is unreadable
    // Rounded down, then clamped: 0.5 and -3 give 1, 1e9 and infinity 64.
    const double whole = std::floor(value);
    // Negated so that NaN, which fails every comparison, would also give 1.
    if (!(whole >= 1)) return 1;
    // Compared before the cast, since a double beyond int's range has no defined conversion.
    return whole >= max_sampling_anisotropy ? max_sampling_anisotropy : int(whole);
}

} // namespace dorlin
