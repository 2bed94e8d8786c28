// Tiles read through OpenImageIO are the engine's own tiles: the tiles the
// plug-in's texture cache keeps for the same document and level, border
// cropped, with the bytes in R, G, B, A order. Levels below one tile fill
// the tile's top left corner; the rest of such a tile is transparent black.
#include "module_reader.hpp"

#include "texture/image.hpp"
#include "texture/tile.hpp"

#include <algorithm>
#include <memory>

namespace {

using namespace dorlin::test;
using dorlin::image;

// The engine's image of the document with the reader's background:
// black, fully transparent.
std::unique_ptr<image> cache_image(const std::string& path)
{
    dorlin::image_options options;
    options.document_path = path;
    options.background = dorlin::rgba8(0, 0, 0, 0);
    return std::make_unique<image>(options);
}

// Pixel (x, y) of the cache's tile of that level holding it, as R, G, B, A.
struct cached_level {
    image& img;
    int level;

    void pixel(int x, int y, std::uint8_t* rgba) const
    {
        const dorlin::tile& t = img.cache().lookup(level, unsigned(x), unsigned(y), img);
        const int d = dorlin::tile_side(level);
        const std::uint8_t* bgra = t.uniform() ? t.inline_pixel : t.view.row_ptr(y % d) + (x % d) * 4;
        rgba[0] = bgra[2];
        rgba[1] = bgra[1];
        rgba[2] = bgra[0];
        rgba[3] = bgra[3];
    }
};

struct document_case {
    const char* path; // relative to the project folder, the tests' working folder
    int finest;
};

const document_case documents[] = {
    {"examples/tiles.svg", 10},
    {"examples/recoloured.xml", 9},
    {"examples/shadows.svg", 9},
    {"examples/lettering.svg", 9},
};

TEST(imageio_tiles, every_tile_of_every_level_equals_the_texture_cache_tile)
{
    for (const document_case& c : documents) {
        auto in = open_reader(c.path, c.finest);
        ASSERT_TRUE(in);
        auto reference = cache_image(c.path);
        for (int mip = 0; mip <= c.finest; ++mip) {
            const int level = c.finest - mip;
            const int side = 1 << level;
            const cached_level cached{*reference, level};
            int differing = 0, compared = 0;
            for (int ty = 0; ty < side; ty += read_tile_side)
                for (int tx = 0; tx < side; tx += read_tile_side) {
                    const pixel_block read = read_tile(*in, mip, tx, ty);
                    for (int y = 0; y < read_tile_side; ++y)
                        for (int x = 0; x < read_tile_side; ++x) {
                            if (tx + x >= side || ty + y >= side) continue;
                            std::uint8_t want[4];
                            cached.pixel(tx + x, ty + y, want);
                            const std::uint8_t* got = read.data() + (std::size_t(y) * read_tile_side + x) * 4;
                            differing += !std::equal(want, want + 4, got);
                            ++compared;
                        }
                }
            EXPECT_EQ(compared, side * side);
            EXPECT_EQ(differing, 0) << c.path << " level " << level;
        }
    }
}

// Every level of a document that fills its texture box with one colour is
// that colour, worked from the drawing blend: full coverage at alpha 255
// stores the colour; at alpha 51 each channel moves 51/256 of the way from
// the transparent background (255 x 51 >> 8 = 50) and alpha becomes 51.
// Associated alpha: the faint red is 50, not 255.
struct colour_case {
    const char* fixture;
    std::uint8_t rgba[4];
};

const colour_case colours[] = {
    {"opaque_square.svg", {0x33, 0x66, 0x99, 255}},
    {"faint_square.svg", {50, 0, 0, 51}},
};

TEST(imageio_tiles, a_document_of_one_colour_reads_that_colour_at_every_level_down_to_one_pixel)
{
    constexpr int finest = 9;
    for (const colour_case& c : colours) {
        auto in = open_reader(imageio_fixture(c.fixture), finest);
        ASSERT_TRUE(in);
        for (int mip = 0; mip <= finest; ++mip) {
            const int side = 1 << (finest - mip);
            int wrong_inside = 0, wrong_outside = 0;
            for (int ty = 0; ty < side; ty += read_tile_side)
                for (int tx = 0; tx < side; tx += read_tile_side) {
                    const pixel_block read = read_tile(*in, mip, tx, ty);
                    // The tile as the module hands it to OpenImageIO,
                    // corner and all.
                    pixel_block native(read_tile_bytes, 0xA5);
                    ASSERT_TRUE(in->read_native_tile(0, mip, tx, ty, 0, native.data()));
                    for (int y = 0; y < read_tile_side; ++y)
                        for (int x = 0; x < read_tile_side; ++x) {
                            const std::size_t at = (std::size_t(y) * read_tile_side + x) * 4;
                            const std::uint8_t transparent[4] = {0, 0, 0, 0};
                            if (tx + x < side && ty + y < side) {
                                wrong_inside += !std::equal(c.rgba, c.rgba + 4, read.data() + at);
                                wrong_inside += !std::equal(c.rgba, c.rgba + 4, native.data() + at);
                            } else {
                                wrong_outside += !std::equal(transparent, transparent + 4, native.data() + at);
                            }
                        }
                }
            EXPECT_EQ(wrong_inside, 0) << c.fixture << " MIP level " << mip;
            EXPECT_EQ(wrong_outside, 0) << c.fixture << " MIP level " << mip;
        }
    }
}

// Rows read as scanlines are the rows of the tiles they cross, across a
// tile boundary and within a small level.
TEST(imageio_tiles, scanlines_are_the_rows_of_the_tiles_they_cross)
{
    auto in = open_reader("examples/tiles.svg", 9);
    ASSERT_TRUE(in);
    struct band {
        int mip, y_begin, y_end;
    };
    for (const band b : {band{0, 250, 262}, band{0, 0, 1}, band{0, 511, 512}, band{3, 10, 40}, band{9, 0, 1}}) {
        const int side = 1 << (9 - b.mip);
        const std::size_t row_bytes = std::size_t(side) * 4;
        pixel_block rows(row_bytes * std::size_t(b.y_end - b.y_begin), 0xA5);
        ASSERT_TRUE(in->read_native_scanlines(0, b.mip, b.y_begin, b.y_end, 0, rows.data())) << in->geterror();
        int differing = 0;
        for (int ty = b.y_begin / read_tile_side * read_tile_side; ty < b.y_end; ty += read_tile_side)
            for (int tx = 0; tx < side; tx += read_tile_side) {
                const pixel_block tile = read_tile(*in, b.mip, tx, ty);
                const int width = std::min(read_tile_side, side - tx);
                for (int y = std::max(b.y_begin, ty); y < std::min(b.y_end, ty + read_tile_side); ++y) {
                    const std::uint8_t* from_tile = tile.data() + std::size_t(y - ty) * read_tile_side * 4;
                    const std::uint8_t* from_rows =
                        rows.data() + std::size_t(y - b.y_begin) * row_bytes + std::size_t(tx) * 4;
                    differing += !std::equal(from_tile, from_tile + width * 4, from_rows);
                }
            }
        EXPECT_EQ(differing, 0) << "MIP level " << b.mip << " rows " << b.y_begin << " to " << b.y_end;
    }
}

} // namespace
