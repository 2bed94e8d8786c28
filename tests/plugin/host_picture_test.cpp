// The pictures dorlin-host writes: render's PNG holds the level's pixels,
// worked out by hand for a small document; scene's holds sky above the
// horizon and textured ground below it.
#include "support/plugin/hook_texture.hpp"
#include "host_run.hpp"
#include "support/base/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using dorlin::test::run_host;

struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string file; // the PNG as written
    std::uint32_t at(int x, int y) const // 0xRRGGBBAA
    {
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }
};

picture read_png(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    picture p;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return p;
    p.width = int(image.width);
    p.height = int(image.height);
    return p;
}

// Runs `verb` on a document with -o into a temporary PNG and reads it back.
picture run_picture_of(const std::string& verb, const std::string& document, const std::string& options,
                       dorlin::test::host_run& r)
{
    const dorlin::test::scratch_folder folder(::testing::TempDir());
    const std::string out = folder.file("picture.png");
    r = run_host(verb + " '" + document + "' -o '" + out + "' " + options);
    picture p = read_png(out);
    std::ifstream in(out, std::ios::binary);
    p.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return p;
}

picture run_picture(const std::string& verb, const char* fixture, const std::string& options,
                    dorlin::test::host_run& r)
{
    return run_picture_of(verb, dorlin::test::plugin_fixture(fixture), options, r);
}

TEST(host_picture, render_writes_the_level_pixel_for_pixel)
{
    // White, red over columns 0 to 128.5: column 128 is the half-covered
    // one, green and blue 164 after the coverage gamma.
    dorlin::test::host_run r;
    picture p = run_picture("render", "half_red.svg", "--level 8", r);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("rendered 256x256 in "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("65536 samples"), std::string::npos);
    EXPECT_NE(r.out.find("Used: 0 MB, tiles rendered: 1, tiles held: 1"), std::string::npos) << r.out;
    ASSERT_EQ(p.width, 256);
    ASSERT_EQ(p.height, 256);
    for (int y : {0, 100, 255}) {
        EXPECT_EQ(p.at(0, y), 0xFF0000FFu);
        EXPECT_EQ(p.at(127, y), 0xFF0000FFu);
        EXPECT_EQ(p.at(128, y), 0xFFA4A4FFu);
        EXPECT_EQ(p.at(129, y), 0xFFFFFFFFu);
        EXPECT_EQ(p.at(255, y), 0xFFFFFFFFu);
    }
}

TEST(host_picture, render_keeps_a_transparent_background_transparent)
{
    dorlin::test::host_run r;
    picture p = run_picture("render", "only_defs.svg", "--level 8 --background 336699 --alpha 0", r);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(p.width, 256);
    // Alpha 0 keeps the colour unmultiplied all the way to the file.
    EXPECT_EQ(p.at(10, 10), 0x33669900u);
}

TEST(host_picture, render_writes_translucent_shapes_with_straight_colour)
{
    // Red at fill-opacity 0.5 (alpha 128) over black: the plain blend
    // leaves red (255 x 128) >> 8 = 127 in the tile, premultiplied. Over
    // alpha 0 the tile pixel is (127, 0, 0, 128), straight red 127 x 255 /
    // 128 = 253; over alpha 0.5 it is (127, 0, 0, 192), 128 + 128 - 64,
    // straight red 169; over opaque black it stays (127, 0, 0, 255).
    const struct {
        const char* alpha;
        std::uint32_t pixel;
    } cases[] = {{"0", 0xFD000080u}, {"0.5", 0xA90000C0u}, {"1", 0x7F0000FFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        dorlin::test::host_run r;
        picture p = run_picture("render", "translucent.svg", std::string("--level 8 --alpha ") + c.alpha, r);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(p.width, 256);
        EXPECT_EQ(p.at(100, 100), c.pixel);
    }
}

TEST(host_picture, a_failing_document_renders_red_and_exits_1)
{
    dorlin::test::host_run r;
    picture p = run_picture("render", "missing.svg", "--level 8", r);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("DORLIN: an SVG processing exception occured=> Couldn't open file ", 0), 0u) << r.out;
    ASSERT_EQ(p.width, 256);
    EXPECT_EQ(p.at(200, 200), 0xFF0000FFu);
}

TEST(host_picture, scene_shows_sky_above_and_the_texture_below)
{
    dorlin::test::host_run r;
    picture p = run_picture("scene", "half_red.svg", "--width 64 --height 48 --oversample 2", r);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("scene 64x48, 2x2 oversampling in "), std::string::npos) << r.out;
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 48);
    // Sky is blue-ish at the top; the near ground is the red and white
    // document, so red dominates blue somewhere along the bottom row.
    const std::uint32_t top = p.at(32, 0);
    EXPECT_GT(top >> 8 & 0xFF, top >> 24);
    bool red_seen = false;
    for (int x = 0; x < 64; ++x) {
        const std::uint32_t c = p.at(x, 47);
        red_seen = red_seen || (c >> 24) > (c >> 8 & 0xFF) + 60;
    }
    EXPECT_TRUE(red_seen);
}

TEST(host_picture, many_threads_write_the_picture_one_thread_writes)
{
    // Rows go to whichever thread is free, tiles are rendered by whichever
    // thread needs them first and, under a 1 MB budget, evicted and drawn
    // again; none of that may change a byte of the file. The scene looks
    // down steeply enough that no footprint is thin (a thin one may read
    // the finest level cached so far, which depends on the order).
    const std::string document = std::string(DORLIN_EXAMPLES) + "/tiles.svg";
    const struct {
        const char* verb;
        const char* options;
    } cases[] = {
        {"render", "--level 9 --mem-max 1"},
        {"render", "--size 300"},
        {"scene", "--width 96 --height 64 --oversample 2 --pitch 55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.options);
        dorlin::test::host_run one, many;
        picture alone = run_picture_of(c.verb, document, std::string(c.options) + " --threads 1", one);
        picture shared = run_picture_of(c.verb, document, std::string(c.options) + " --threads 4", many);
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(many.status, 0) << many.err;
        EXPECT_NE(one.out.find(" samples/s, 1 thread, Used: "), std::string::npos) << one.out;
        EXPECT_NE(many.out.find(" samples/s, 4 threads, Used: "), std::string::npos) << many.out;
        ASSERT_GT(alone.width, 0);
        EXPECT_TRUE(alone.file == shared.file);
    }
}

TEST(host_picture, a_dive_ends_on_level_24_pixels_of_a_thin_line)
{
    // thin_line.svg is 2^24 units a side with a black line one unit wide
    // whose left edge is at 1.75 x 2^23: at level 24 it fills column
    // 14680064, whose centre is texture x = 0.75 + 2^-24. The last frame's
    // pixels are level-24 pixels 2^-23 wide around x = 0.75, so frame column
    // c has its centre at 0.75 + (c - 3.5) x 2^-23: column 4 is the line's.
    // Levels: 8 pixels span the square in frame 0 (8 footprints across, bit
    // length 4); the span shrinks by (2^-20 / 2)^(1/2) = 2^-10.5 a frame, so
    // frame 1 has 2^13.5 = 11585 footprints across (bit length 14).
    const dorlin::test::scratch_folder folder(::testing::TempDir());
    const std::string out = folder.file("dive.png");
    dorlin::test::host_run r = run_host("scene '" + dorlin::test::plugin_fixture("thin_line.svg") + "' -o '" + out +
                                        "' --zoom-into 0.75,0 --frames 3 --width 8 --height 8 --interpol 0"
                                        " --background ffffff --threads 3");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("frame 0: level 4, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frame 1: level 14, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frame 2: level 24, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 frames to level 24"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("192 samples"), std::string::npos) << r.out;
    for (const char* frame : {"dive-000.png", "dive-001.png"}) EXPECT_EQ(read_png(folder.file(frame)).width, 8) << frame;
    picture last = read_png(folder.file("dive-002.png"));
    ASSERT_EQ(last.width, 8);
    ASSERT_EQ(last.height, 8);
    for (int y : {0, 7})
        for (int x = 0; x < 8; ++x) EXPECT_EQ(last.at(x, y), x == 4 ? 0x000000FFu : 0xFFFFFFFFu) << x << "," << y;
}

} // namespace
