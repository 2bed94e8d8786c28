// The locale-free number reader against the C library's own conversion in
// the "C" locale, over generated texts: where each number ends, its value in
// double and in single precision, infinities and zeros out of range.
#include "syntax/decimal.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

namespace dorlin {
namespace {

class c_locale {
public:
    c_locale() : locale_(newlocale(LC_ALL_MASK, "C", locale_t(0))) {}
    ~c_locale() { freelocale(locale_); }
    c_locale(const c_locale&) = delete;
    c_locale& operator=(const c_locale&) = delete;

    double to_double(const char* text, const char** end) const
    {
        char* stop = nullptr;
        double value = strtod_l(text, &stop, locale_);
        *end = stop;
        return value;
    }
    float to_float(const char* text) const { return strtof_l(text, nullptr, locale_); }

private:
    locale_t locale_;
};

// The C library also reads hexadecimal, infinities and leading white space;
// the reader takes none of them, so generated texts hold none.
std::string random_text(std::mt19937& rng)
{
    static const char alphabet[] = "0123456789.eE+-";
    std::string text;
    const int length = int(rng() % 12);
    for (int i = 0; i < length; ++i) text += alphabet[rng() % (sizeof alphabet - 1)];
    return text;
}

// A number near or beyond the ends of both ranges.
std::string random_number(std::mt19937& rng)
{
    std::string text = rng() % 2 ? "-" : "";
    const int whole = int(rng() % 6), fraction = int(rng() % 6);
    for (int i = 0; i < whole; ++i) text += char('0' + rng() % 10);
    if (fraction > 0 || whole == 0) text += '.';
    for (int i = 0; i < fraction || (whole == 0 && i == 0); ++i) text += char('0' + rng() % 10);
    return text + "e" + std::to_string(int(rng() % 900) - 450);
}

TEST(read_decimal, agrees_with_the_c_library_in_the_c_locale)
{
    const c_locale c;
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i) {
        const std::string text = i % 2 ? random_text(rng) : random_number(rng);
        const char* expected_end = nullptr;
        const double expected = c.to_double(text.c_str(), &expected_end);
        double value = -1;
        const char* end = read_decimal(text.c_str(), value);
        ASSERT_EQ(end - text.c_str(), expected_end - text.c_str()) << text;
        ASSERT_EQ(value, expected) << text;
        float single = -1;
        read_decimal(text.c_str(), single);
        ASSERT_EQ(single, c.to_float(text.c_str())) << text;
    }
}

} // namespace
} // namespace dorlin
