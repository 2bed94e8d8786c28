// Filters give the same pixels however the texture is cut into tiles: each
// tile of a level, drawn through the texture image, equals the same pixels
// of the level drawn in one piece.
#include "base/rendering_buffer.hpp"
#include "texture/image.hpp"
#include "texture/tile.hpp"
#include "support/base/fixtures.hpp"
#include "support/texture/document_texture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using dorlin::tile_border;
using dorlin::tile_size;

std::unique_ptr<dorlin::image> fixture_image(const char* name)
{
    return dorlin::testing::document_texture(dorlin::testing::fixture("effects", name), dorlin::rgba8(255, 255, 255, 255));
}

struct pixels {
    int side = 0;
    std::vector<std::uint8_t> bytes;
    explicit pixels(int s) : side(s), bytes(std::size_t(s) * s * dorlin::bytes_per_pixel, 0) {}
    dorlin::rendering_buffer rbuf() { return dorlin::rendering_buffer(bytes.data(), side, side, side * 4); }
    const std::uint8_t* at(int x, int y) const { return bytes.data() + (std::size_t(y) * side + x) * 4; }
};

// The largest difference of any channel between each tile and the whole
// level, over the tile's own pixels.
int largest_difference(const char* name, int level)
{
    auto img = fixture_image(name);
    const int tiles = 1 << (level - dorlin::tile_shift);
    // Tile (0, 0) of a target as large as the level draws it all.
    pixels whole(tile_size * tiles + 2 * tile_border);
    dorlin::rendering_buffer w = whole.rbuf();
    img->render_region(level, 0, 0, w);
    int worst = 0;
    for (int ty = 0; ty < tiles; ++ty) {
        for (int tx = 0; tx < tiles; ++tx) {
            pixels tile(tile_size + 2 * tile_border);
            dorlin::rendering_buffer t = tile.rbuf();
            img->render_region(level, tx, ty, t);
            for (int y = tile_border; y < tile_border + tile_size; ++y)
                for (int x = tile_border; x < tile_border + tile_size; ++x)
                    for (int k = 0; k < 4; ++k)
                        worst = std::max(worst, std::abs(int(tile.at(x, y)[k]) -
                                                         int(whole.at(x + tx * tile_size, y + ty * tile_size)[k])));
        }
    }
    return worst;
}

TEST(filter_seams, every_tile_of_a_blurred_level_equals_the_level_drawn_in_one_piece)
{
    // Level 10: the wide blur is recursive and reaches 781 pixels beyond a
    // tile, so a tile computes 1830 pixels a side of the 1024 the level
    // has; level 9 blurs with the stack blur. (At level 11 a tile would
    // need more than a buffer may hold, and is computed coarser.)
    for (int level : {9, 10}) EXPECT_LE(largest_difference("seam.svg", level), 1) << "level " << level;
}

TEST(filter_seams, steps_that_read_around_their_pixels_agree_across_tiles)
{
    // Morphology, a convolution with a kernel unit, lighting of a blurred
    // bump, a displacement by turbulence, a drop shadow moved again, and a
    // tiled element lit: each reaches beyond a tile by its own amount, and
    // feTile reads the whole region.
    for (int level : {9, 10, 11})
        EXPECT_LE(largest_difference("seam_primitives.svg", level), 1) << "level " << level;
}

TEST(filter_seams, filter_functions_agree_across_tiles)
{
    // Blurs and shadows of filter functions reach past what their element
    // draws, and each tile computes them over itself grown by that reach.
    for (int level : {9, 10, 11})
        EXPECT_LE(largest_difference("seam_functions.svg", level), 1) << "level " << level;
    // Functions over a filter take the draw area as their region: drawn
    // in one piece, level 11 is past what a buffer may hold a side and is
    // computed coarser, so it stands for no tile there.
    for (int level : {9, 10})
        EXPECT_LE(largest_difference("seam_function_lists.svg", level), 1) << "level " << level;
}

TEST(filter_seams, image_steps_agree_across_tiles)
{
    // An element and pictures as step results, blurred, moved and dilated
    // after: every tile places them on the same pixels.
    for (int level : {9, 10, 11}) EXPECT_LE(largest_difference("seam_images.svg", level), 1) << "level " << level;
}

TEST(filter_seams, blurs_extend_their_subregions_alike_on_every_tile)
{
    // Each edge mode at subregion edges that tiles cut across or end
    // beside: a tile whose buffer ends inside a subregion must not take
    // that end for the subregion's own.
    for (int level : {9, 10})
        EXPECT_LE(largest_difference("seam_edges.svg", level), 1) << "level " << level;
}

} // namespace
