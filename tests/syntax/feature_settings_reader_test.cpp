// font-feature-settings as CSS writes it: quoted tags of four characters,
// each on, off or a whole number; anything else is no value at all.
#include "syntax/feature_settings_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dorlin::font_feature;

// Taking an array of five, four characters and the terminator, makes a tag of another length a
// compile error.
constexpr std::uint32_t tag(const char (&t)[5]) { return font_feature::make_tag(t[0], t[1], t[2], t[3]); }

TEST(feature_settings_reader, reads_tags_and_values_in_the_order_written)
{
    // A tag without a value counts as 1, like "on". A repeated tag stays in the list twice, in
    // order, and a number too large saturates at 0xFFFF.
    const struct {
        const char* text;
        std::vector<font_feature> want;
    } cases[] = {
        {"normal", {}},
        {"  NORMAL ", {}},
        {"\"smcp\"", {{tag("smcp"), 1}}},
        {"'liga' 0", {{tag("liga"), 0}}},
        {"\"liga\" off, 'kern' on", {{tag("liga"), 0}, {tag("kern"), 1}}},
        {"\"salt\" 3,\"ss01\"", {{tag("salt"), 3}, {tag("ss01"), 1}}},
        {"'cv01' +2", {{tag("cv01"), 2}}},
        {"\"liga\" 0, \"liga\" 1", {{tag("liga"), 0}, {tag("liga"), 1}}},
        {"'a b '", {{tag("a b "), 1}}},
        {"'smcp' 99999999999999999999", {{tag("smcp"), 0xFFFF}}},
    };
    for (const auto& c : cases) {
        // The list starts with an entry that no case expects, so "normal" passes only if a
        // successful read replaces the old content instead of adding to it.
        std::vector<font_feature> got{{1, 1}};
        std::string key;
        ASSERT_TRUE(dorlin::read_feature_settings(c.text, got, key)) << c.text;
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(feature_settings_reader, text_that_is_no_list_reads_nothing_and_changes_nothing)
{
    // A list is taken whole or not at all: "'liga' 0 1" and a trailing comma fail although they
    // begin with a good setting. "normal" is valid only by itself.
    for (const char* text : {"", "liga", "liga 0", "\"lig\"", "\"ligat\"", "'liga\"", "\"liga\" -1", "\"liga\" 1.5",
                             "\"liga\" maybe", "\"liga\",", ",\"liga\"", "\"liga\" 0 1", "normal, \"liga\"",
                             "\"li\tg\"", "\"liga\" on off", "\"\xc3\xa9t\xc3\xa9\""}) {
        // Both outputs are filled beforehand so that any write made before the failure was noticed
        // would show.
        std::vector<font_feature> features{{tag("kern"), 0}};
        std::string key = "before";
        EXPECT_FALSE(dorlin::read_feature_settings(text, features, key)) << text;
        EXPECT_EQ(features, (std::vector<font_feature>{{tag("kern"), 0}})) << text;
        EXPECT_EQ(key, "before") << text;
    }
}

TEST(feature_settings_reader, a_list_of_more_settings_than_it_holds_is_no_list)
{
    std::string text = "'liga'";
    // Counting starts at 1 because the text already holds one setting, which brings the total to
    // exactly the capacity.
    for (std::size_t i = 1; i < dorlin::feature_settings_capacity; ++i) text += ", 'liga' 0";
    std::vector<font_feature> features;
    std::string key;
    ASSERT_TRUE(dorlin::read_feature_settings(text.c_str(), features, key));
    EXPECT_EQ(features.size(), dorlin::feature_settings_capacity);
    text += ", 'kern'";
    // Emptied first, so that finding it empty afterwards shows the refused list of one more
    // setting left nothing behind.
    features.clear();
    EXPECT_FALSE(dorlin::read_feature_settings(text.c_str(), features, key));
    EXPECT_TRUE(features.empty());
}

TEST(feature_settings_reader, the_same_settings_written_otherwise_have_one_key)
{
    std::vector<font_feature> f;
    std::string a, b, c;
    // The key comes from the settings read, not from their spelling: quotes, blanks, "off" for 0
    // and "on" for a missing value make no difference, but the value 2 does.
    ASSERT_TRUE(dorlin::read_feature_settings("\"liga\" off,'smcp'", f, a));
    ASSERT_TRUE(dorlin::read_feature_settings("  'liga'   0 ,  \"smcp\" on ", f, b));
    ASSERT_TRUE(dorlin::read_feature_settings("'liga' 0, 'smcp' 2", f, c));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
