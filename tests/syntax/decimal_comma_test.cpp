// The readers take "." as the decimal separator whatever the locale. The
// suite runs once more under a locale whose separator is a comma, with
// DORLIN_EXPECT_DECIMAL_COMMA set so that a missing locale fails instead of
// passing unnoticed.
#include "syntax/color_reader.hpp"
#include "syntax/length.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace dorlin {
namespace {

// A program starts in the "C" locale; take the one the environment names,
// as a host application would.
const bool locale_taken = std::setlocale(LC_ALL, "") != nullptr;

TEST(decimal_comma, numbers_ignore_the_locale_separator)
{
    if (std::getenv("DORLIN_EXPECT_DECIMAL_COMMA")) {
        ASSERT_TRUE(locale_taken);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        ASSERT_EQ(std::strtod("1.5", nullptr), 1.0); // the C library follows the locale
    }
    EXPECT_EQ(to_number("1.5"), 1.5);
    EXPECT_EQ(to_length("1.5in"), 135.0);
    EXPECT_EQ(to_number("1,5"), 1.0);
    EXPECT_EQ(int(parse_color("rgb(50.0%,0,0)").r), 128);
}

} // namespace
} // namespace dorlin
