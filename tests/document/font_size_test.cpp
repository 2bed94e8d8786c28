#include "support/document/document_probe.hpp"

#include "document/attribute_record.hpp"

#include <gtest/gtest.h>

namespace dorlin {
namespace {

using namespace dorlin::testing;

// Size keywords read the same in attributes, style, sheets and the font
// shorthand: the absolute ones as browsers size them (medium 16 px), the
// relative ones a step of 1.2 from the parent's size (20 here).
TEST(font_size, keywords_name_sizes_wherever_the_size_is_written)
{
    document_root root;
    root.load(fixture("document", "font_size_keywords.svg").c_str());
    const struct {
        const char* id;
        double size;
    } cases[] = {
        {"attribute_up", 20.0 * 1.2},
        {"style_down", 20.0 / 1.2},
        {"sheet_down", 20.0 / 1.2},
        {"two_steps", 20.0 * 1.2 * 1.2},
        {"sheet_named", 24.0},
        {"style_named", 9.0},
        {"shorthand", 18.0},
        {"style_shorthand", 48.0},
        // A word that names no size leaves the inherited one.
        {"unknown", 20.0},
    };
    for (const auto& c : cases) {
        element* e = by_id(root, c.id);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_FLOAT_EQ(resolved(*e).number(slot::font_size), float(c.size)) << c.id;
    }
}

} // namespace
} // namespace dorlin
