/*
 * Checks the pixel memory that drawing works on: views cut out of a larger buffer, images that own
 * their pixels, and colours turned into bytes. A view copies nothing; it points into its parent's
 * memory and keeps the parent's stride, so the tests compare row pointers as well as sizes. Pixels
 * take four bytes, in the order blue, green, red, alpha.
 */
#include "base/color.hpp"
#include "base/image_buffer.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using dorlin::owned_image;
using dorlin::rendering_buffer;

TEST(sub_view, clips_to_the_parent)
{
    owned_image parent(4, 4);
    struct example {
        int x1, y1, x2, y2;
        bool made;
        unsigned width, height;
        int x0, y0; // parent pixel at the view's (0, 0)
    };
    // Both corners belong to the view, so (3, 3) to (3, 3) is one pixel. Asking for (1, 2) to (9,
    // 9) in a 4 x 4 parent is cut to (3, 3), which leaves 3 x 2. Reversed corners and boxes wholly
    // outside make no view.
    const example examples[] = {
        {-5, -5, 2, 2, true, 3, 3, 0, 0},
        {10, 10, 20, 20, false, 0, 0, 0, 0},
        {1, 2, 9, 9, true, 3, 2, 1, 2},
        {3, 3, 3, 3, true, 1, 1, 3, 3},
        {2, 0, 1, 3, false, 0, 0, 0, 0},
        {-3, -3, -1, -1, false, 0, 0, 0, 0},
    };
    for (const example& e : examples) {
        rendering_buffer view;
        const bool made = dorlin::sub_view(view, parent.rbuf(), e.x1, e.y1, e.x2, e.y2);
        ASSERT_EQ(made, e.made) << e.x1 << "," << e.y1 << "," << e.x2 << "," << e.y2;
        if (!made) {
            EXPECT_EQ(view.buf(), nullptr);
            continue;
        }
        EXPECT_EQ(view.width(), e.width);
        EXPECT_EQ(view.height(), e.height);
        EXPECT_EQ(view.stride(), parent.rbuf().stride());
        EXPECT_EQ(view.row_ptr(0), parent.rbuf().row_ptr(e.y0) + 4 * e.x0);
    }
}

TEST(sub_view, keeps_row_zero_on_top_with_a_negative_stride)
{
    // A bottom-up block: the last row in memory is row 0.
    std::uint8_t block[4 * 4 * 4] = {};
    rendering_buffer parent(block, 4, 4, -16);
    ASSERT_EQ(parent.row_ptr(0), block + 48);

    rendering_buffer view;
    ASSERT_TRUE(dorlin::sub_view(view, parent, 1, 1, 2, 3));
    EXPECT_EQ(view.height(), 3u);
    EXPECT_EQ(view.row_ptr(0), parent.row_ptr(1) + 4);
    EXPECT_EQ(view.row_ptr(2), parent.row_ptr(3) + 4);
    // With a negative stride buf() is the lowest address, which belongs to the last row and not to
    // row 0: here byte 4 of the block, while row 0 of the view starts at byte 36.
    EXPECT_EQ(view.buf(), parent.row_ptr(3) + 4);
}

TEST(owned_image, starts_transparent_black_with_a_packed_stride)
{
    owned_image im(3, 2);
    EXPECT_EQ(im.rbuf().stride(), 12);
    EXPECT_EQ(im.rbuf().row_ptr(1), im.rbuf().row_ptr(0) + 12);
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 12; ++x) EXPECT_EQ(im.rbuf().row_ptr(int(y))[x], 0);
}

TEST(image_buffer, a_view_shares_the_pixels_it_narrows)
{
    owned_image parent(4, 4);
    dorlin::image_buffer view;
    EXPECT_TRUE(view.empty());
    EXPECT_FALSE(view.view_of(parent.rbuf(), 5, 5, 9, 9));
    EXPECT_TRUE(view.empty());
    ASSERT_TRUE(view.view_of(parent.rbuf(), 2, 1, 3, 2));
    // The view's first pixel is the parent's pixel (2, 1), which starts at byte 2 * 4 = 8 of row
    // 1.
    view.rbuf().row_ptr(0)[0] = 77;
    EXPECT_EQ(parent.rbuf().row_ptr(1)[8], 77);
}

TEST(rgba8, opacity_replaces_alpha_rounding_half_up)
{
    struct example {
        double opacity;
        int alpha;
    };
    // Opacity is clamped to 0..1 before it is scaled: 0.5 * 255 = 127.5 gives 128. The alpha of
    // 128 set beforehand plays no part, or 1.0 could not give 255.
    const example examples[] = {{1.5, 255}, {-0.2, 0}, {0.5, 128}, {1.0, 255}, {0.0, 0}};
    for (const example& e : examples) {
        agg::rgba8 c(1, 2, 3, 128);
        dorlin::set_opacity(c, e.opacity);
        EXPECT_EQ(c.a, e.alpha) << e.opacity;
        EXPECT_EQ(c.r, 1);
    }
}

TEST(packed_argb, keeps_pixel_byte_order)
{
    const agg::rgba8 c(0x11, 0x22, 0x33, 0x44);
    const dorlin::packed_argb word = dorlin::pack_argb(c);
    EXPECT_EQ(word, 0x44112233u);
    std::uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    EXPECT_EQ(bytes[0], 0x33); // B, G, R, A in memory
    EXPECT_EQ(bytes[3], 0x44);
    EXPECT_TRUE(dorlin::same_colour(dorlin::unpack_argb(word), c));
}

} // namespace
