// feDropShadow against its definition worked apart from the engine: the
// source's silhouette flooded with the shadow's colour and moved, blurred
// over its whole filter region by the library's own triangular kernel
// (radius 2 sigma), and the source laid over it; the result is laid on the
// transparent canvas. The shadows lie well inside their regions, so the
// regions' ends add nothing. Drawn whole, and in windows the size of small
// tiles whose filters compute only what each window shows, every pixel is
// that.
#include "effect_document.hpp"

#include "base/image_buffer.hpp"
#include "base/pixel_format.hpp"

// The blur header uses renderer_base without including it.
#include <agg_renderer_base.h>
#include <agg_blur.h>
#include <gtest/gtest.h>

#include <vector>

namespace effects_test {
namespace {

// The compositing rule at full cover: a channel d under s becomes
// s + ((d k) >> 8) and the alpha 255 - (((255 - d) k) >> 8), k = 255 - s.a.
px lay_over(const px& s, const px& d)
{
    if (s.a == 0) return d;
    const int k = 255 - s.a;
    return {s.r + ((d.r * k) >> 8), s.g + ((d.g * k) >> 8), s.b + ((d.b * k) >> 8), 255 - (((255 - d.a) * k) >> 8)};
}

struct shadowed_rect {
    int region_x, region_w, region_h; // the filter region, from y = 0
    int x, y, w, h;                   // the rectangle
    int dx, dy;
    unsigned radius; // 2 x stdDeviation
    px flood;        // the shadow's premultiplied bytes under an opaque pixel
};

const px fill{0x2a, 0x9d, 0x8f, 255};

// Black at 0.6: alpha 0.6 x 255 = 153. #3d6080 at 0.75: (61, 96, 128)
// x 0.75 = (45.75, 72, 96), alpha 191.25.
const std::vector<shadowed_rect> shadows = {
    {0, 60, 40, 15, 12, 20, 14, 3, 2, 4, {0, 0, 0, 153}},
    {60, 60, 40, 75, 12, 20, 14, -2, 3, 3, {46, 72, 96, 191}},
};

// Shadows moved further than a window is wide, each on the far side of
// its rectangle from the other: a window may show a shadow without the
// rectangle that casts it, or the rectangle alone.
const std::vector<shadowed_rect> far_shadows = {
    {0, 120, 40, 80, 4, 14, 10, -60, 18, 4, {0, 0, 0, 153}},
    {120, 120, 40, 130, 24, 14, 10, 70, -18, 3, {46, 72, 96, 191}},
};

// The document's pixels by the definition.
std::vector<px> expected_pixels(const std::vector<shadowed_rect>& cast, int width, int height)
{
    std::vector<px> out(std::size_t(width) * height, clear);
    for (const shadowed_rect& s : cast) {
        dorlin::owned_image region(unsigned(s.region_w), unsigned(s.region_h));
        auto inside = [&](int j, int i, int dx, int dy) {
            return j >= s.x + dx - s.region_x && j < s.x + dx + s.w - s.region_x && i >= s.y + dy && i < s.y + dy + s.h;
        };
        for (int i = 0; i < s.region_h; ++i)
            for (int j = 0; j < s.region_w; ++j)
                if (inside(j, i, s.dx, s.dy)) dorlin::testing::set_pixel(region.rbuf(), j, i, s.flood);
        dorlin::pixfmt_bgra32_pre pixels(region.rbuf());
        agg::stack_blur_rgba32(pixels, s.radius, s.radius);
        for (int i = 0; i < s.region_h; ++i)
            for (int j = 0; j < s.region_w; ++j) {
                const px shadow = dorlin::testing::pixel_at(region.rbuf(), j, i);
                const px filtered = inside(j, i, 0, 0) ? lay_over(fill, shadow) : shadow;
                out[std::size_t(i) * width + j + s.region_x] = lay_over(filtered, clear);
            }
    }
    return out;
}

struct window {
    int x, y;
};

// `name` drawn whole and in 24 x 19 windows, each pixel against
// `expected`.
void expect_drawn(const char* name, const std::vector<px>& expected, int width, int height,
                  const std::vector<window>& windows)
{
    effect_document whole(name, unsigned(width), unsigned(height));
    whole.draw();
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) differing += whole.at(x, y) != expected[std::size_t(y) * width + x];
    EXPECT_EQ(differing, 0) << name << " drawn whole";

    for (const window& w : windows) {
        effect_document part(name, 24, 19);
        part.dorlin::testing::document_image::draw(agg::trans_affine_translation(-w.x, -w.y));
        differing = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                differing += part.at(x, y) != expected[std::size_t(y + w.y) * width + x + w.x];
        EXPECT_EQ(differing, 0) << name << ", the window at " << w.x << ", " << w.y;
    }
}

TEST(drop_shadow, the_source_over_its_flooded_moved_and_blurred_silhouette)
{
    constexpr int width = 120, height = 40;
    const std::vector<px> expected = expected_pixels(shadows, width, height);
    // The shadows reach only part of their regions: the ends are clear.
    ASSERT_EQ(expected[0], clear);
    ASSERT_NE(expected[std::size_t(30) * width + 40], clear);
    expect_drawn("drop_shadows.svg", expected, width, height, {{10, 5}, {28, 18}, {33, 0}, {58, 10}, {84, 21}, {96, 0}});
}

// The windows: the first shadow alone (14, 17), its rectangle alone
// (76, 0), the second's rectangle alone (126, 19) and its shadow alone
// (196, 2), and others across the edges of each.
TEST(drop_shadow, a_shadow_moved_past_a_window_is_drawn_there_as_in_the_whole_picture)
{
    constexpr int width = 240, height = 40;
    const std::vector<px> expected = expected_pixels(far_shadows, width, height);
    ASSERT_NE(expected[std::size_t(27) * width + 27], clear);
    ASSERT_NE(expected[std::size_t(11) * width + 207], clear);
    expect_drawn("far_drop_shadows.svg", expected, width, height,
                 {{14, 17}, {76, 0}, {126, 19}, {196, 2}, {0, 21}, {30, 12}, {88, 8}, {140, 0}, {210, 14}, {216, 0}});
}

} // namespace
} // namespace effects_test
