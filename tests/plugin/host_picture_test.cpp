// The pictures dorlin-host writes: render's PNG holds the level's pixels,
// worked out by hand for a small document; scene's holds sky above the
// horizon and textured ground below it.
#include "hook_texture.hpp"
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using dorlin::test::run_host;

struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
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

// Runs `verb` on a fixture with -o into a temporary PNG and reads it back.
picture run_picture(const std::string& verb, const char* fixture, const std::string& options,
                    dorlin::test::host_run& r)
{
    const std::string out = "/tmp/dorlin_host_" + std::to_string(::getpid()) + ".png";
    r = run_host(verb + " '" + dorlin::test::plugin_fixture(fixture) + "' -o " + out + " " + options);
    picture p = read_png(out);
    std::remove(out.c_str());
    return p;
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

} // namespace
