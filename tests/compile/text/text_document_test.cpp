// Whole documents with text: a list that is no length ends the load, and the
// lettering example draws its lettering.
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dorlin;
using namespace dorlin::testing;

TEST(text_document, a_position_that_is_no_length_ends_the_load)
{
    document_root root;
    const std::string message = load_error(root, text_fixture("bad_list.svg"));
    EXPECT_EQ(message.rfind("to_length", 0), 0u) << message;
    // What was read before the error stays and draws.
    EXPECT_EQ(glyphs_of(root, "before").size(), 2u);
}

TEST(text_document, the_default_face_is_loaded_only_for_text_without_a_font)
{
    document_root named;
    named.load(text_fixture("tref.svg").c_str()); // every text under a family
    EXPECT_EQ(named.elements().find("72px Serif"), -1);
    document_root unnamed;
    unnamed.load(text_fixture("layout.svg").c_str()); // one text names no font
    EXPECT_NE(unnamed.elements().find("72px Serif"), -1);
}

TEST(text_document, the_lettering_example_draws_its_text)
{
    document_root root;
    ASSERT_EQ(load_error(root, std::string(DORLIN_EXAMPLES) + "/lettering.svg"), "");
    glyph_canvas all(root);
    root.walk(all);
    std::size_t inked = 0;
    for (const placed_glyph& g : all.glyphs) inked += g.box.x1 < g.box.x2;
    EXPECT_GT(inked, 100u);
}

} // namespace
