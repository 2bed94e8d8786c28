/*
 * Checks that both exception classes format their message as printf does and cut it to a fixed
 * buffer.
 */
#include "base/exception.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dorlin {
namespace {

TEST(exception, carries_its_formatted_message)
{
    svg::exception svg_error("%s: %d of %c", "reader", 3, 'x');
    EXPECT_STREQ(svg_error.msg(), "reader: 3 of x");
    EXPECT_STREQ(svg_error.what(), "reader: 3 of x");
    agg::svg::exception path_error("Command %c: bad", 'L');
    EXPECT_STREQ(path_error.msg(), "Command L: bad");
}

// A message quoting a long attribute value is cut to the 4096-byte buffer.
TEST(exception, cuts_a_long_message_to_its_buffer)
{
    const std::string value(10000, 'v');
    svg::exception svg_error("parse_color: Invalid color name '%s'", value.c_str());
    agg::svg::exception path_error("%s", value.c_str());
    // The 4096th byte holds the terminator, leaving 4095 characters: the 33 before the value, then
    // 4062 of the value. The closing quote is lost.
    EXPECT_EQ(std::string(svg_error.msg()), ("parse_color: Invalid color name '" + value).substr(0, 4095));
    EXPECT_EQ(std::string(path_error.msg()), value.substr(0, 4095));
}

} // namespace
} // namespace dorlin
