/*
 * Builds document_error objects from printf-style formats and checks that the text comes back
 * whole when short and cut when too long.
 */
#include "base/exception.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dorlin {
namespace {

TEST(document_error, carries_its_formatted_message)
{
    document_error error("%s: %d of %c", "reader", 3, 'x');
    EXPECT_STREQ(error.msg(), "reader: 3 of x");
    EXPECT_STREQ(error.what(), "reader: 3 of x");
    document_error path_error("Command %c: bad", 'L');
    EXPECT_STREQ(path_error.msg(), "Command L: bad");
}

// A message quoting a long attribute value is cut to the 4096-byte buffer.
TEST(document_error, cuts_a_long_message_to_its_buffer)
{
    const std::string value(10000, 'v');
    document_error quoting("parse_color: Invalid color name '%s'", value.c_str());
    document_error bare("%s", value.c_str());
    // One of the 4096 bytes is the terminator, so 4095 characters remain: the 33 of the prefix,
    // then 4062 of the value; the closing quote is lost.
    EXPECT_EQ(std::string(quoting.msg()), ("parse_color: Invalid color name '" + value).substr(0, 4095));
    EXPECT_EQ(std::string(bare.msg()), value.substr(0, 4095));
}

} // namespace
} // namespace dorlin
