// The deepest level through the host's float interface. thin_line.svg is a
// box of 2^24 units a side, so that level 24 draws one unit per pixel, with
// a black rectangle one unit wide whose left edge lies at x = 14680064 =
// 1.75 x 2^23: it fills pixel column 14680064 of level 24 exactly and
// nothing of its neighbours. The centre of column c lies at texture x =
// (c + 0.5) / 2^23 - 1; for the line's column that is 0.75 + 2^-24, a float
// (floats between 0.5 and 1 lie 2^-24 apart, half a level-24 pixel), and
// its neighbours' centres 2^-23 to either side are floats too.
#include "support/plugin/hook_texture.hpp"

#include <cmath>

namespace {

using namespace dorlin::test;
using deep_zoom = hook_test;

TEST_F(deep_zoom, a_line_one_pixel_wide_at_level_24_is_read_in_its_own_column)
{
    open("thin_line.svg");
    s.background[0] = s.background[1] = s.background[2] = 255;
    s.interpolation = 0;
    // A footprint of one level-24 pixel: 2^-23 of the texture coordinate.
    const float pixel = std::ldexp(1.0f, -23);
    const float dxt[2] = {pixel, 0}, dyt[2] = {0, pixel};
    const float line = 0.75f + std::ldexp(1.0f, -24);
    ASSERT_EQ(line - 0.75f, std::ldexp(1.0f, -24)) << "the centre is a float";
    // A full channel reaches the host as opaque red's red does; black is 0;
    // both opaque.
    const float full = opaque_red[1], opaque = opaque_red[4];
    const struct {
        const char* what;
        float x;
        float red;
    } columns[] = {
        {"the line's column", line, 0.0f},
        {"the column left of it", line - pixel, full},
        {"the column right of it", line + pixel, full},
    };
    for (const auto& c : columns) {
        const result_array r = sample(c.x, 0.3f, dxt, dyt);
        EXPECT_EQ(r[1], c.red) << c.what;
        EXPECT_EQ(r[4], opaque) << c.what;
    }
    EXPECT_EQ(s.enable, 1);
}

} // namespace
