// The shadows example: drawn at half size, its effects show where they
// should: shadows below the cards, the window's clip, the lit frame, the
// recoloured disc and the grained card.
#include "effect_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace effects_test {
namespace {

TEST(shadows_example, shadows_fall_below_the_cards_and_the_window_clips_its_stripes)
{
    dorlin::document_root root;
    root.load((std::string(DORLIN_EXAMPLES) + "/shadows.svg").c_str());
    dorlin::owned_image image(256, 256);
    dorlin::testing::draw_document(root, image.rbuf(), agg::trans_affine_scaling(0.5), dorlin::rgba8(0, 0, 0, 0));
    auto at = [&](double x, double y) {
        const agg::int8u* p = image.rbuf().row_ptr(int(y / 2)) + 4 * int(x / 2);
        return px{p[2], p[1], p[0], p[3]};
    };
    const px page{0xe8, 0xe4, 0xda, 255};
    EXPECT_EQ(at(20, 20), page);
    EXPECT_EQ(at(130, 130), (px{0x2a, 0x9d, 0x8f, 255})); // the first card
    const px shadow = at(130, 214);                         // just below it
    EXPECT_LT(shadow.r, page.r);
    EXPECT_GT(shadow.r, 0x3d);
    // Outside the window the stripes (blue 0x6a) and their ground (blue
    // 0x53) are cut away; only the page and the window's shadow remain.
    EXPECT_GT(at(300, 100).b, 0xc0); // on a stripe, outside the circle
    EXPECT_GT(at(300, 44).b, 0xc0);  // a corner of the ground
    EXPECT_LT(at(384, 128).b, 0x70); // inside the window

    // The frame on the first card (a 14-wide stroke around y = 80 and
    // y = 184) is a ridge lit from the top left: on each side the slope
    // facing up catches the light, the slope facing down stays dark.
    auto brightest_red = [&](double x, double from_y, double to_y) {
        int most = 0;
        for (double y = from_y; y < to_y; y += 2) most = std::max(most, int(at(x, y).r));
        return most;
    };
    EXPECT_GT(brightest_red(130, 73, 80), brightest_red(130, 80, 87) + 40);
    EXPECT_GT(brightest_red(130, 177, 184), brightest_red(130, 184, 191) + 40);
    // The yellow disc (0xe9c46a), turned by 150 degrees of hue, comes out
    // with more blue than red.
    const px turned = at(112, 440);
    EXPECT_GT(turned.b, turned.r + 40);
    // The last card is grained: its colour changes down a column.
    int lightest = 0, darkest = 255;
    for (double y = 312; y < 336; y += 2) {
        lightest = std::max(lightest, int(at(320, y).r));
        darkest = std::min(darkest, int(at(320, y).r));
    }
    EXPECT_GT(lightest - darkest, 10);
}

} // namespace
} // namespace effects_test
