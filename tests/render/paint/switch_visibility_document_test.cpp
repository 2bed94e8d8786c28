// switch chooses by the conditional attributes; visibility hides shapes
// but lets a visible descendant of a hidden group draw. One pixel per
// user unit.
#include "paint_document.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace paint_test;

// LANG for one scope, put back afterwards.
class lang_scope {
public:
    // A null value leaves LANG unset for the scope, which is not the same as setting it to an
    // empty string.
    explicit lang_scope(const char* value)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv("LANG")) old_ = old;
        if (value) setenv("LANG", value, 1);
        else unsetenv("LANG");
    }
    ~lang_scope()
    {
        if (old_) setenv("LANG", old_->c_str(), 1);
        else unsetenv("LANG");
    }

private:
    // Empty when LANG wasn't set on entry, so the destructor unsets it again instead of leaving an
    // empty value.
    std::optional<std::string> old_;
};

TEST(switch_element, draws_the_first_child_whose_conditions_pass)
{
    lang_scope lang("en_GB.UTF-8");
    drawn_document d("switch_visibility.svg", 40, 20);
    const probe probes[] = {
        {"the English child", 5, 5, lime},
        {"a supported feature passes", 15, 2, lime},
        {"the choice draws nothing past its own rectangle", 15, 7, clear},
        {"display none on the chosen child shows nothing", 25, 5, clear},
        {"an empty language list fails outside a switch", 35, 5, clear},
    };
    expect_pixels(d, probes);
}

TEST(switch_element, picks_by_the_host_language)
{
    struct lang_case {
        const char* lang;
        px expected;
    };
    const lang_case cases[] = {
        {"de_DE.UTF-8", red}, {"fr", red}, {"en_US", lime}, {"C", lime}, {"POSIX", lime}, {nullptr, lime}, {"ja_JP", blue},
    };
    for (const lang_case& c : cases) {
        // Declared before the document, so LANG keeps the case's value until the document is gone;
        // the next case then starts from the value before the loop.
        lang_scope lang(c.lang);
        drawn_document d("switch_visibility.svg", 40, 20);
        // Streaming a null char pointer is undefined, so the unset case prints a word in its
        // place.
        EXPECT_EQ(d.at(5, 5), c.expected) << (c.lang ? c.lang : "unset");
    }
}

TEST(visibility, hides_shapes_and_inherits)
{
    // No language is set: these probes lie at y 12 and below, while the switch tests probe only
    // above y 10.
    drawn_document d("switch_visibility.svg", 40, 20);
    const probe probes[] = {
        {"hidden on the group hides its child", 5, 15, clear},
        {"visible on a child of a hidden group draws it", 15, 15, lime},
        {"hidden is inherited through a plain group", 25, 15, clear},
        {"collapse hides as hidden does", 32, 12, clear},
        {"an unknown keyword is ignored", 37, 17, blue},
    };
    expect_pixels(d, probes);
}

} // namespace
