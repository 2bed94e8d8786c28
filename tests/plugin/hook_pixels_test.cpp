// Pixels of small documents rendered through the real plug-in, against
// values worked out by hand from the geometry, the coverage gamma of 1.5,
// the drawing blend and the host's fixed-point result.
#include "support/plugin/hook_texture.hpp"

namespace {

using namespace dorlin::test;
using pixels = hook_test;

// The result of an opaque pixel (r, g, b): colour premultiplied by alpha
// 16320, intensity the mean of the three times alpha.
result_array opaque(int r, int g, int b, float dx = 0, float dy = 0)
{
    const int alpha = 255 << 6;
    auto channel = [&](int v) { return float(((v << 6) * alpha) >> 14) / 16384; };
    const int intensity = ((r << 6) + (g << 6) + (b << 6)) / 3;
    return {float(alpha) / 16384 * (float(intensity) / 16384), channel(r), channel(g), channel(b),
            float(alpha) / 16384, dx, dy, 0};
}

// The texture coordinate of the centre of pixel n of a level of `side`.
float centre(int n, int side) { return -1.0f + (float(n) + 0.5f) * 2.0f / float(side); }

TEST_F(pixels, a_half_covered_column_goes_through_the_coverage_gamma)
{
    // White, and red over columns 0 to 128.5 of a 256-pixel level. Column
    // 128 is half covered: cover 128, gamma 255 x (128/255)^1.5 = 91 rounded,
    // so green and blue are ((0 - 255) x 91 + 255 x 256) >> 8 = 164.
    open("half_red.svg");
    s.default_level = 0;
    EXPECT_EQ(sample(centre(100, 256), 0), opaque(255, 0, 0));
    EXPECT_EQ(sample(centre(200, 256), 0), opaque(255, 255, 255));
    // Radius 1 exactly on the centre: the pixel itself, and the slope
    // toward the white column 129.
    const int half = (255 * 64 + 164 * 64 + 164 * 64) / 3, white = 255 * 64;
    EXPECT_EQ(sample(centre(128, 256), 0), opaque(255, 164, 164, float(white - half) / 16384));
}

struct outside_case {
    int type; // 0 Extend, 1 Repeat, 2 Clip, as the host numbers them
    float x;
    bool red, nothing;
};

TEST_F(pixels, coordinates_outside_the_square_follow_the_extend_type)
{
    // Red on the left half of half_red.svg, white on the right. Nearest
    // pixel, colour and alpha compared: at the edges the slopes look into
    // the background border.
    const outside_case cases[] = {
        {1, 1.5f, true, false},     // Repeat: 1.5 is -0.5
        {1, -1.5f, false, false},   // Repeat: -1.5 is 0.5
        {0, 7.0f, false, false},    // Extend: the right edge
        {0, -7.0f, true, false},    // Extend: the left edge
        {2, 1.0001f, false, true},  // Clip: nothing there
        {2, 1.0f, false, false},    // Clip: the edge is inside
    };
    open("half_red.svg");
    s.default_level = 0;
    s.interpolation = 0;
    auto colour = [](const result_array& r) { return std::array<float, 4>{r[1], r[2], r[3], r[4]}; };
    for (const outside_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " x " << c.x);
        const result_array r = sample(c.x, 0.1f, nullptr, nullptr, c.type);
        if (c.nothing) EXPECT_EQ(r, transparent_black);
        else EXPECT_EQ(colour(r), colour(c.red ? opaque(255, 0, 0) : opaque(255, 255, 255)));
    }
}

TEST_F(pixels, the_last_sized_svg_at_the_origin_is_stretched_onto_the_square)
{
    // The inner svg (200 x 100) wins over the outer one (50 x 50): its
    // blue top-left quarter (100 x 25 units) covers the left half of the
    // texture across and its top quarter down.
    open("stretched.svg");
    s.interpolation = 0;
    s.default_level = 0;
    EXPECT_EQ(sample(-0.5f, 0.76f), opaque(0, 0, 255));
    EXPECT_EQ(sample(centre(10, 256), centre(256 - 1 - 70, 256)), opaque(255, 255, 255)) << "below the quarter";
    EXPECT_EQ(sample(centre(140, 256), centre(255 - 10, 256)), opaque(255, 255, 255)) << "right of the half";
}

TEST_F(pixels, without_a_size_the_drawing_fills_the_square)
{
    // Everything drawn spans (100, 50)-(120, 60); the blue quarter of it is
    // the texture's top-left quarter, texture (-1, +1) its top-left corner.
    open("drawn_box.svg");
    s.default_level = 0;
    EXPECT_EQ(sample(centre(64, 256), centre(255 - 64, 256)), opaque(0, 0, 255));
    EXPECT_EQ(sample(centre(192, 256), centre(64, 256)), opaque(255, 0, 0));
    EXPECT_EQ(sample(-1.0f, 1.0f)[3], opaque(0, 0, 255)[3]);
}

} // namespace
