// Elements are SVG by namespace, not by prefix: any prefix bound to the SVG
// namespace names SVG elements, an element bound to another namespace is not
// one (what it holds still is), and xlink attributes are known by their
// namespace under any prefix.
#include "support/document/document_probe.hpp"
#include "support/render/drawn_document.hpp"
#include "document/elements/structure/use_element.hpp"

#include <gtest/gtest.h>

namespace dorlin {
namespace {

using testing::by_id;
using testing::px;

TEST(namespaces, elements_are_known_by_their_namespace_and_xlink_by_its_own)
{
    testing::document_image d(testing::fixture("document", "namespaces.svg"), 40, 10);
    document_root& root = d.root();
    ASSERT_NE(by_id(root, "prefixed"), nullptr) << "svg:rect under a prefix bound to SVG";
    auto* linked = dynamic_cast<use_element*>(by_id(root, "linked"));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->reference(), root.elements().find("cell")) << "l:href with l bound to xlink";
    EXPECT_EQ(by_id(root, "foreign"), nullptr) << "rect in another default namespace";
    EXPECT_EQ(by_id(root, "rebound"), nullptr) << "svg: bound again to another namespace";
    ASSERT_NE(by_id(root, "inside_foreign"), nullptr) << "an SVG element inside a foreign one";

    d.draw();
    struct {
        const char* what;
        int x;
        px expected;
    } cases[] = {
        {"the prefixed rectangle draws", 5, {0, 0, 255, 255}},
        {"the use draws the cell it names through l:href", 15, {0, 255, 0, 255}},
        {"neither foreign rectangle draws", 25, {0, 0, 0, 0}},
        {"the SVG rectangle inside the foreign element draws", 35, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(d.at(c.x, 5), c.expected) << c.what;
}

} // namespace
} // namespace dorlin
