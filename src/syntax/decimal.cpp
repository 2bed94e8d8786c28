#include "syntax/decimal.hpp"

#include <charconv>
#include <limits>

namespace dorlin {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

const char* skip_digits(const char* p)
{
    while (is_digit(*p)) ++p;
    return p;
}

// from_chars leaves the value alone when it is out of range; the result is
// then an infinity when the leading digit stands at a positive power of ten
// and zero otherwise.
bool overflows(const char* begin, const char* end)
{
    const char* p = begin;
    if (is_sign(*p)) ++p;
    long long place = 0; // power of ten of the first significant digit, plus one
    bool seen_point = false;
    bool significant = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') { seen_point = true; continue; }
        if (!significant && *p == '0') {
            if (seen_point) --place;
            continue;
        }
        significant = true;
        if (!seen_point) ++place;
    }
    long long exponent = 0;
    if (p < end) {
        ++p;
        bool negative = *p == '-';
        if (is_sign(*p)) ++p;
        // Far beyond any representable power. One more digit overflows a
        // 32-bit long, hence long long.
        constexpr long long cap = 1000000000LL;
        for (; p < end; ++p)
            if (exponent < cap) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    return place + exponent > 0;
}

template <class T>
const char* read_value(const char* text, T& value)
{
    const char* end = decimal_end(text);
    value = 0;
    if (end == text) return text;
    const char* begin = *text == '+' ? text + 1 : text;
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    (void)stop;
    if (error == std::errc::result_out_of_range) {
        T magnitude = overflows(text, end) ? std::numeric_limits<T>::infinity() : T(0);
        value = *text == '-' ? -magnitude : magnitude;
    }
    return end;
}

} // namespace

const char* decimal_end(const char* text)
{
    const char* p = text;
    if (is_sign(*p)) ++p;
    const char* digits = p;
    p = skip_digits(p);
    bool whole = p != digits;
    if (*p == '.' && (whole || is_digit(p[1]))) p = skip_digits(p + 1);
    else if (!whole) return text;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (is_sign(*q)) ++q;
        if (is_digit(*q)) p = skip_digits(q);
    }
    return p;
}

const char* read_decimal(const char* text, double& value) { return read_value(text, value); }
const char* read_decimal(const char* text, float& value) { return read_value(text, value); }

} // namespace dorlin
