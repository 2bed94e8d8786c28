// data: references: base64 payloads (white space inside skipped, padding
// only at the end) and percent-encoded ones, with the bytes worked by hand
// from the base64 alphabet (A-Z 0-25, a-z 26-51, 0-9 52-61, + 62, / 63).
#include "syntax/data_uri.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bytes = std::vector<std::uint8_t>;

TEST(data_uri, base64_payloads_give_their_bytes)
{
    // "TWE=" is 19 22 4, or 18 bits: two whole bytes, 0x4D and 0x61, and two spare zero bits.
    const struct {
        const char* text;
        bytes expected;
    } cases[] = {
        {"TWFu", {'M', 'a', 'n'}},           // 19 22 5 46 -> 0x4D 0x61 0x6E
        {"TWE=", {'M', 'a'}},
        {"TQ==", {'M'}},
        {"TWE", {'M', 'a'}},                 // padding left out
        {" T W\n Fu\t", {'M', 'a', 'n'}},
        {"+/+/", {0xFB, 0xFF, 0xBF}},        // 62 63 62 63
        {"", {}},
    };
    for (const auto& c : cases) {
        bytes out;
        EXPECT_TRUE(dorlin::decode_base64(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(data_uri, text_that_is_not_base64_fails)
{
    // A lone character carries six bits, too few for a byte, so "T" and "TWFuT" fail. Padding,
    // where present, must complete a group of four exactly, and nothing may follow it.
    for (const char* text : {"TW*u", "T", "TWFuT", "=TWE", "TW=E", "TQ=", "TQ===", "TWE=TWE="}) {
        bytes out;
        EXPECT_FALSE(dorlin::decode_base64(text, out)) << text;
    }
}

TEST(data_uri, references_give_their_type_and_bytes)
{
    // Reused for the reads below, so each must replace the previous type and bytes: "data:,A" has
    // to clear "image/svg+xml".
    dorlin::data_uri d;
    ASSERT_TRUE(dorlin::read_data_uri("  DATA:Image/PNG;base64,TWFu ", d));
    EXPECT_EQ(d.media_type, "image/png");
    EXPECT_EQ(d.bytes, (bytes{'M', 'a', 'n'}));
    // The charset parameter is not part of the media type. Escapes take hex digits of either case,
    // and an unescaped blank is kept.
    ASSERT_TRUE(dorlin::read_data_uri("data:image/svg+xml;charset=utf-8,%3Cg%2f%3E x", d));
    EXPECT_EQ(d.media_type, "image/svg+xml");
    EXPECT_EQ(std::string(d.bytes.begin(), d.bytes.end()), "<g/> x");
    ASSERT_TRUE(dorlin::read_data_uri("data:,A", d));
    EXPECT_EQ(d.media_type, "");
    EXPECT_EQ(d.bytes, (bytes{'A'}));
    // In order: no comma, a bad payload, an escape cut short, an escape that is not hex, no
    // scheme.
    for (const char* text : {"data:image/png;base64", "data:image/png;base64,TW*u", "data:,%3", "data:,%zz",
                             "image/png;base64,TWFu"})
        EXPECT_FALSE(dorlin::read_data_uri(text, d)) << text;
    // Looks at the scheme alone; "data:x" passes without a comma.
    EXPECT_TRUE(dorlin::is_data_uri(" data:x"));
    EXPECT_FALSE(dorlin::is_data_uri("dat:x"));
}

} // namespace
