// A use draws its target as the compile drew it for an earlier use in the
// same state: the render tree holds one copy of it, however many uses
// place it, and each use still draws it in its own place and its own paint.
#include "compile/document_compiler.hpp"
#include "document/document_root.hpp"
#include "base/image_buffer.hpp"
#include "support/base/fixtures.hpp"
#include "support/base/pixels.hpp"
#include "support/render/drawn_document.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using dorlin::testing::px;

TEST(shared_use, uses_in_one_state_share_one_drawing_of_their_target)
{
    dorlin::document_root root;
    root.load(dorlin::testing::fixture("texture", "shared_uses.svg").c_str());
    const auto tree = dorlin::compile_document(root);
    // Three squares in red (eight uses), three in blue (two uses), and the
    // pair's two uses of the cell in the default black, shared by both uses
    // of the pair; a pair itself follows a reference, so it is drawn twice.
    EXPECT_EQ(tree->item_count(), 3u + 3u + 3u);

    dorlin::owned_image image(128, 128);
    dorlin::testing::draw_document(root, image.rbuf(), agg::trans_affine(), dorlin::rgba8(255, 255, 255, 255));
    auto at = [&](int x, int y) { return dorlin::testing::pixel_at(image.rbuf(), x, y); };
    const struct {
        int x, y;
        px expected;
    } probes[] = {
        {2, 2, {255, 0, 0, 255}},    {114, 2, {255, 0, 0, 255}}, {114, 6, {0, 255, 0, 255}},
        {118, 6, {255, 0, 0, 255}},  {118, 2, {255, 255, 255, 255}}, {2, 34, {0, 0, 255, 255}},
        {18, 38, {0, 255, 0, 255}},  {22, 38, {0, 0, 255, 255}}, {2, 66, {0, 0, 0, 255}},
        {10, 66, {0, 0, 0, 255}},    {42, 70, {0, 255, 0, 255}}, {46, 70, {0, 0, 0, 255}}, {34, 70, {0, 255, 0, 255}},
        {46, 66, {255, 255, 255, 255}},
    };
    for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.x << ", " << p.y;
}

} // namespace
