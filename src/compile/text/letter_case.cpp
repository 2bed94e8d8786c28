#include "compile/text/letter_case.hpp"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace dorlin {

namespace {

// Made once and kept for the life of the process: freeing it would race
// with a layout on another thread.
locale_t utf8_locale()
{
    static const locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return made;
}

} // namespace

std::uint32_t upper_case(std::uint32_t code)
{
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    if (code < 0x80 || code > 0x10FFFF) return code;
    const locale_t locale = utf8_locale();
    if (locale == locale_t(0)) return code;
    const std::wint_t capital = towupper_l(std::wint_t(code), locale);
    return capital > 0 ? std::uint32_t(capital) : code;
}

bool is_capital(std::uint32_t code)
{
    if (code < 0x80) return code >= 'A' && code <= 'Z';
    if (code > 0x10FFFF) return false;
    const locale_t locale = utf8_locale();
    if (locale == locale_t(0)) return false;
    const std::wint_t lower = towlower_l(std::wint_t(code), locale);
    return lower > 0 && std::uint32_t(lower) != code;
}

} // namespace dorlin
