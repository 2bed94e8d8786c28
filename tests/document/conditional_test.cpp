// The conditional attributes read on their own: the host's language from
// LANG, language lists, feature and extension lists.
#include "document/conditional_attributes.hpp"

#include <gtest/gtest.h>

namespace {

TEST(conditional_attributes, host_language_comes_from_lang)
{
    struct lang_case {
        const char* lang;
        const char* tag;
    };
    // The encoding after a dot and the modifier after an @ are dropped and the underscore becomes
    // a hyphen, so de_DE.UTF-8 gives de-DE. A null stands for LANG being unset and gives en, as
    // the empty string does.
    const lang_case cases[] = {
        {nullptr, "en"}, {"", "en"}, {"C", "en"}, {"POSIX", "en"}, {"C.UTF-8", "en"},
        {"de_DE.UTF-8", "de-DE"}, {"fr_FR@euro", "fr-FR"}, {"ja", "ja"},
    };
    for (const lang_case& c : cases) EXPECT_EQ(dorlin::language_of(c.lang), c.tag) << (c.lang ? c.lang : "unset");
}

TEST(conditional_attributes, language_lists)
{
    struct list_case {
        const char* list;
        const char* host;
        bool passes;
    };
    // One passing item is enough. An item passes when it equals the host's tag or when either is
    // the other's leading part up to a hyphen, case ignored: en-US serves a host of en, but eng
    // doesn't, and en-US doesn't serve en-GB.
    const list_case cases[] = {
        {"en", "en", true},          {"en-US", "en", true},   {"en", "en-GB", true},
        {"EN-gb", "en-GB", true},    {"fr, en", "en", true},  {"fr,de", "en", false},
        {"eng", "en", false},        {"", "en", false},       {" , ", "en", false},
        {"en-US", "en-GB", false},
    };
    for (const list_case& c : cases)
        EXPECT_EQ(dorlin::system_language_passes(c.list, c.host), c.passes) << c.list << " / " << c.host;
}

TEST(conditional_attributes, features_and_extensions)
{
    EXPECT_TRUE(dorlin::required_features_pass("http://www.w3.org/TR/SVG11/feature#Shape"));
    EXPECT_TRUE(dorlin::required_features_pass(
        " http://www.w3.org/TR/SVG11/feature#Shape  http://www.w3.org/TR/SVG11/feature#Gradient "));
    // One unknown item fails the whole list, however many known ones stand before it.
    EXPECT_FALSE(dorlin::required_features_pass("http://www.w3.org/TR/SVG11/feature#Shape #Animation"));
    EXPECT_FALSE(dorlin::required_features_pass(""));
    EXPECT_FALSE(dorlin::required_extensions_pass("http://example.org/ext"));
    EXPECT_FALSE(dorlin::required_extensions_pass(""));
}

} // namespace
