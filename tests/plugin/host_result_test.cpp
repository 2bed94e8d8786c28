// The host turns the plug-in's result back into the 8-bit pixel it came
// from: the hook premultiplies colour by alpha on the way out, the host
// divides it out again.
#include "png_output.hpp"
#include "base/texel.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Under an alpha of 8 the premultiplied colour keeps too few bits to tell
// neighbouring bytes apart; from there up every byte comes back exactly.
int allowed_error(unsigned alpha) { return alpha < 8 ? 2 : 0; }

TEST(host_result, every_alpha_and_colour_reads_back_as_its_bytes)
{
    const unsigned colours[] = {0, 1, 2, 64, 127, 128, 200, 254, 255};
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c : colours) {
            float result[8];
            dorlin::write_host_result(dorlin::make_texel(c, 255 - c, c / 2, a), result);
            std::uint8_t out[4];
            dorlin::host::result_to_tile_bytes(result, out);
            ASSERT_LE(std::abs(int(out[0]) - int(c)), allowed_error(a)) << "alpha " << a;
            ASSERT_LE(std::abs(int(out[1]) - int(255 - c)), allowed_error(a)) << "alpha " << a;
            ASSERT_LE(std::abs(int(out[2]) - int(c / 2)), allowed_error(a)) << "alpha " << a;
            ASSERT_EQ(out[3], a);
        }
}

TEST(host_result, opaque_red_of_an_error_is_pure_red)
{
    const float red[8] = {0.3307342529296875f, 0.9921875f, 0, 0, 0.99609375f, 0, 0, 0};
    std::uint8_t out[4];
    dorlin::host::result_to_rgba8(red, out);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 255);
}

} // namespace
