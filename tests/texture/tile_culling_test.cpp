// Tiles draw only what reaches them: nodes whose boxes miss the tile and
// its border are passed by, curves that can't reach it are drawn as chords,
// effects that can't reach it are not run. None of that may change a pixel:
// every tile, drawn with culling, equals the tile drawn with every node of
// the tree, near its edges above all.
#include "base/rendering_buffer.hpp"
#include "texture/image.hpp"
#include "texture/tile.hpp"
#include "support/base/fixtures.hpp"
#include "support/texture/document_texture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using dorlin::image;

using dorlin::testing::render_tile;
using dorlin::testing::tile_pixels;
constexpr int target_side = dorlin::testing::tile_target_side;

std::unique_ptr<image> fixture_image(const char* name)
{
    return dorlin::testing::document_texture(dorlin::testing::fixture("texture", name), dorlin::rgba8(255, 255, 255, 255));
}

// Pixels of the target that are not the white background.
int marked_pixels(const tile_pixels& p)
{
    int n = 0;
    for (std::size_t i = 0; i < p.size(); i += 4)
        if (p[i] != 255 || p[i + 1] != 255 || p[i + 2] != 255 || p[i + 3] != 255) ++n;
    return n;
}

TEST(tile_culling, every_tile_drawn_with_culling_equals_the_tile_drawn_whole)
{
    for (const char* name : {"culling_edges.svg", "culling_images.svg"}) {
        auto img = fixture_image(name);
        for (int level : {9, 10, 11}) {
            const int side = 1 << (level - dorlin::tile_shift);
            for (int ty = 0; ty < side; ++ty)
                for (int tx = 0; tx < side; ++tx)
                    ASSERT_EQ(render_tile(*img, level, tx, ty, true), render_tile(*img, level, tx, ty, false))
                        << name << " level " << level << " tile " << tx << ", " << ty;
        }
    }
}

TEST(tile_culling, a_shape_just_past_the_border_draws_nothing_and_a_stroke_reaching_in_draws_its_part)
{
    // The square's left edge lies at pixel 520 of the level, the border of
    // tile (1, 1) ends at 518.
    auto outside = fixture_image("culling_outside.svg");
    EXPECT_EQ(marked_pixels(render_tile(*outside, 10, 1, 1, true)), 0);
    EXPECT_EQ(marked_pixels(render_tile(*outside, 10, 1, 1, false)), 0);
    EXPECT_GT(marked_pixels(render_tile(*outside, 10, 2, 1, true)), 0) << "the square's own tile";

    // The stroke covers pixels 516..532 of the level: target columns 266 and
    // 267 of tile (1, 1), rows 300..340 of the level (target rows 50..90).
    auto reaching = fixture_image("culling_reaching.svg");
    const tile_pixels tile = render_tile(*reaching, 10, 1, 1, true);
    EXPECT_EQ(tile, render_tile(*reaching, 10, 1, 1, false));
    EXPECT_EQ(marked_pixels(tile), 2 * 40);
    const std::size_t inside = (std::size_t(70) * target_side + 266) * 4;
    EXPECT_EQ(tile[inside + 3], 255);
    EXPECT_EQ(tile[inside], 0) << "black, fully covered";
}

} // namespace
