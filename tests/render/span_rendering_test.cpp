// The span loop and the repeating image sampler on their own: a recording
// generator behind the span renderer, and a 4 x 4 image sampled through the
// wrapping interpolator.
#include "support/base/pixels.hpp"
#include "base/image_buffer.hpp"
#include "base/pixel_format.hpp"
#include "render/span_rendering.hpp"
#include "render/tiled_image_span.hpp"
#include "render/wrap_interpolator.hpp"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace dorlin;
using dorlin::testing::clear;
using dorlin::testing::px;

// Colours every pixel by its column and remembers what it was asked for.
struct recording_generator {
    struct call {
        int x, y;
        unsigned length;
    };
    std::vector<call> calls;
    int prepared = 0;

    void prepare_spans() { ++prepared; }
    void generate(rgba8* span, int x, int y, unsigned length)
    {
        calls.push_back({x, y, length});
        // The colour depends on the device column and not on the position in the span, so a pixel
        // written to the wrong place shows. Ten columns reach 90, well inside a byte.
        for (unsigned k = 0; k < length; ++k) span[k] = rgba8(agg::int8u(10 * (x + int(k))), 0, 0, 255);
    }
};

TEST(span_rendering, spans_are_generated_whole_and_clipped_when_written)
{
    owned_image image(10, 1);
    pixfmt_bgra32 pixels(image.rbuf());
    agg::renderer_base<pixfmt_bgra32> renderer(pixels);
    renderer.clip_box(3, 0, 7, 0);
    agg::rasterizer_scanline_aa<> rasterizer;
    rasterizer.move_to_d(0, 0);
    rasterizer.line_to_d(10, 0);
    rasterizer.line_to_d(10, 1);
    rasterizer.line_to_d(0, 1);
    agg::scanline_u8 scanline;
    agg::span_allocator<rgba8> buffer;
    recording_generator generator;

    render_through_spans(rasterizer, scanline, renderer, buffer, generator);

    EXPECT_EQ(generator.prepared, 1);
    ASSERT_EQ(generator.calls.size(), 1u);
    EXPECT_EQ(generator.calls[0].x, 0) << "the span 3 pixels left of the clip box is asked for whole";
    EXPECT_EQ(generator.calls[0].length, 10u);
    for (int x = 0; x < 10; ++x) {
        const px expected = x >= 3 && x <= 7 ? px{10 * x, 0, 0, 255} : clear;
        EXPECT_EQ(dorlin::testing::pixel_at(image.rbuf(), x, 0), expected) << x;
    }
}

TEST(span_rendering, the_span_buffer_only_grows_in_steps_of_256)
{
    agg::span_allocator<rgba8> buffer;
    buffer.allocate(300);
    // 300 is rounded up to the next multiple of 256, which is 512. The later request for 1 fits
    // and keeps the buffer as it is.
    EXPECT_EQ(buffer.max_span_len(), 512u);
    buffer.allocate(1);
    EXPECT_EQ(buffer.max_span_len(), 512u);
}

// Pixel (x, y) of the image: red 1 + x + 4y, green 2, blue 0, opaque.
class four_by_four : public ::testing::Test {
protected:
    four_by_four() : image_(4, 4)
    {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) dorlin::testing::set_pixel(image_.rbuf(), x, y, {1 + x + 4 * y, 2, 0, 255});
    }

    // The colour of device pixel (x, y) with the image repeated every 4
    // pixels under `shift`.
    px sample(int x, int y, const agg::trans_affine& shift)
    {
        wrap_interpolator interpolator(shift);
        // The period is counted in subpixels, so the image's 4 pixels are multiplied by the scale.
        // A period in plain pixels would repeat far too early.
        interpolator.set_period(4 * wrap_interpolator::subpixel_scale, 4 * wrap_interpolator::subpixel_scale);
        tiled_image_span<wrap_interpolator> span(image_.rbuf(), interpolator);
        rgba8 c;
        span.generate(&c, x, y, 1);
        return {c.r, c.g, c.b, c.a};
    }

    owned_image image_;
};

TEST_F(four_by_four, samples_blend_neighbours_across_the_repeat_with_rounded_weights)
{
    const agg::trans_affine none;
    struct row {
        const char* what;
        int x, y;
        agg::trans_affine shift;
        px expected;
    };
    const row rows[] = {
        {"a pixel centre returns the pixel", 1, 2, none, {10, 2, 0, 255}},
        {"column 0 at its centre: no blend with its neighbours", 0, 1, none, {5, 2, 0, 255}},
        {"the next period repeats the image", 5, 2, none, {10, 2, 0, 255}},
        {"so does the previous one", -3, 2, none, {10, 2, 0, 255}},
        // 3/4 of pixel (0, 1) and 1/4 of pixel (3, 1) across the repeat's
        // edge: 5 x 3/4 + 8 x 1/4 = 5.75 truncated after the half is
        // added to 1/65536ths: (192 x 256 x 5 + 64 x 256 x 8 + 32768) >> 16 = 6.
        {"a quarter pixel left of column 0 blends with column 3", 0, 1, agg::trans_affine_translation(-0.25, 0),
         {6, 2, 0, 255}},
        {"halfway between two pixels", 1, 0, agg::trans_affine_translation(0.5, 0), {3, 2, 0, 255}},
    };
    for (const row& r : rows) EXPECT_EQ(sample(r.x, r.y, r.shift), r.expected) << r.what;
}

} // namespace
