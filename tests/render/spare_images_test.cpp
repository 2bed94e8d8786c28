// The images a render lends its documents drawn apart: one given back is
// the one the next take of its size gets, several are kept at once, and
// what is kept stays within its count and its bytes. A kept image keeps
// its pixels and a new one is transparent, so a mark in its first pixel
// tells them apart.
#include "render/spare_images.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using dorlin::owned_image;
using dorlin::spare_images;

std::unique_ptr<owned_image> marked(std::unique_ptr<owned_image> image, int mark)
{
    image->rbuf().row_ptr(0)[0] = std::uint8_t(mark);
    return image;
}

int mark_of(const std::unique_ptr<owned_image>& image) { return image->rbuf().row_ptr(0)[0]; }

TEST(spare_images, a_given_image_serves_the_next_take_of_its_size)
{
    spare_images spares;
    spares.give(marked(spares.take(262, 262), 7));
    // Another size is a new image; the kept one stays for its own size.
    std::unique_ptr<owned_image> other = spares.take(100, 262);
    EXPECT_EQ(mark_of(other), 0);
    EXPECT_EQ(other->width(), 100u);
    std::unique_ptr<owned_image> again = spares.take(262, 262);
    EXPECT_EQ(mark_of(again), 7);
    // Taken, it is kept no more: a document inside one gets another.
    EXPECT_EQ(mark_of(spares.take(262, 262)), 0);
}

TEST(spare_images, what_is_kept_stays_within_its_count_and_bytes)
{
    spare_images spares;
    // One more than the places: the first given is let go.
    for (unsigned k = 0; k <= spare_images::most_images; ++k) spares.give(marked(spares.take(10 + k, 10), int(k + 1)));
    EXPECT_EQ(mark_of(spares.take(10, 10)), 0);
    for (unsigned k = 1; k <= spare_images::most_images; ++k)
        EXPECT_EQ(mark_of(spares.take(10 + k, 10)), int(k + 1)) << k;
    // Within the bytes: an image larger than them all is let go, and one
    // that fills them leaves no room for another.
    constexpr unsigned side = 2048; // 16 MB
    static_assert(spare_images::most_bytes == std::size_t(side) * side * 4);
    spares.give(marked(spares.take(side, side + 1), 1));
    EXPECT_EQ(mark_of(spares.take(side, side + 1)), 0);
    spares.give(marked(spares.take(8, 8), 2));
    spares.give(marked(spares.take(side, side), 3));
    EXPECT_EQ(mark_of(spares.take(8, 8)), 0);
    EXPECT_EQ(mark_of(spares.take(side, side)), 3);
}

// An image taken and given back is the newest kept again: when the places
// are full, the one given back longest ago is let go, not it.
TEST(spare_images, the_image_given_back_last_is_let_go_last)
{
    spare_images spares;
    for (unsigned k = 0; k < spare_images::most_images; ++k) spares.give(marked(spares.take(10 + k, 10), int(k + 1)));
    // The first given is taken and given back: the second is now the oldest.
    spares.give(spares.take(10, 10));
    spares.give(marked(spares.take(99, 10), 9));
    EXPECT_EQ(mark_of(spares.take(11, 10)), 0) << "the oldest, let go";
    EXPECT_EQ(mark_of(spares.take(10, 10)), 1);
    for (unsigned k = 2; k < spare_images::most_images; ++k)
        EXPECT_EQ(mark_of(spares.take(10 + k, 10)), int(k + 1)) << k;
    EXPECT_EQ(mark_of(spares.take(99, 10)), 9);
}

} // namespace
