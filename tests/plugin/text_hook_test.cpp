// Text through the loaded plug-in, as the host samples it: glyph pixels
// come back in the texture, and faces are released with the image.
#include "host_allocator.hpp"
#include "support/plugin/hook_texture.hpp"
#include "support/compile/text_probe.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dorlin;

class text_hook : public dorlin::test::hook_test {
protected:
    // The texture coordinate of a point of the 200 x 100 document.
    dorlin::test::result_array at(double x, double y)
    {
        return sample(float(-1.0 + 2.0 * x / 200.0), float(1.0 - 2.0 * y / 100.0));
    }
};

TEST_F(text_hook, glyph_pixels_reach_the_samples)
{
    s.enable = 1;
    host::set_file_name(s, dorlin::testing::text_fixture("pixels.svg"));
    dorlin::testing::font_file sans("DejaVu Sans");
    const dorlin::testing::font_file::pixel_box block = sans.pixel_bounds(0x2588);
    const dorlin::testing::font_file::pixel_box ring = sans.pixel_bounds('O');

    const auto inside = at(10 + (block.x1 + block.x2) / 2, 80 + (block.y1 + block.y2) / 2);
    EXPECT_GT(inside[1], 0.9f); // red
    EXPECT_EQ(inside[2], 0.0f);
    EXPECT_EQ(inside[3], 0.0f);
    EXPECT_GT(inside[4], 0.9f);

    const auto counter = at(100 + (ring.x1 + ring.x2) / 2, 80 + (ring.y1 + ring.y2) / 2);
    EXPECT_EQ(counter[3], 0.0f); // no blue in the hole of the O
    const auto stroke = at(100 + ring.x1 + 4, 80 + (ring.y1 + ring.y2) / 2);
    EXPECT_GT(stroke[3], 0.9f);
    EXPECT_EQ(returned, 3);

    // Switched off, the texture gives its tiles back.
    drop(s);
    EXPECT_EQ(host::live_blocks("dorlin::image"), 0u);
}

} // namespace
