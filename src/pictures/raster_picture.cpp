/*
 * Checks straight RGBA bytes, premultiplies them in the buffer it was given to make level 0, then
 * halves the last level until one pixel is left.
 */
#include "pictures/raster_picture.hpp"

namespace dorlin {

std::shared_ptr<const raster_picture> raster_picture::from_straight_rgba(unsigned width, unsigned height,
                                                                         std::vector<std::uint8_t> rgba)
{
    // Widened to 64 bits first: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (width == 0 || height == 0 || std::uint64_t(width) * height > max_pixels) return nullptr;
    const std::size_t count = std::size_t(width) * height;
    if (rgba.size() != count * bytes_per_texel) return nullptr;
    std::shared_ptr<raster_picture> made(new raster_picture);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = rgba.data() + i * bytes_per_texel;
        const unsigned a = p[3];
        // Alpha itself stays; 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((p[c] * a + 127) / 255);
    }
    level base;
    base.width = width;
    base.height = height;
    base.texels = std::move(rgba);
    made->levels_.push_back(std::move(base));
    while (made->levels_.back().width > 1 || made->levels_.back().height > 1) made->add_reduction();
    return made;
}

void raster_picture::add_reduction()
{
    const level& from = levels_.back();
    level to;
    // Rounding up keeps a side of 1 at 1, so 5 x 1 goes to 3 x 1, 2 x 1, 1 x 1 and the caller's
    // loop ends.
    to.width = (from.width + 1) / 2;
    to.height = (from.height + 1) / 2;
    to.texels.resize(std::size_t(to.width) * to.height * bytes_per_texel);
    for (unsigned y = 0; y < to.height; ++y) {
        const unsigned y0 = 2 * y, y1 = y0 + 1 < from.height ? y0 + 1 : y0;
        for (unsigned x = 0; x < to.width; ++x) {
            const unsigned x0 = 2 * x, x1 = x0 + 1 < from.width ? x0 + 1 : x0;
            const std::uint8_t* q[4] = {from.texel(x0, y0), from.texel(x1, y0), from.texel(x0, y1), from.texel(x1, y1)};
            std::uint8_t* out = to.texels.data() + (std::size_t(y) * to.width + x) * bytes_per_texel;
            for (int c = 0; c < bytes_per_texel; ++c) out[c] = std::uint8_t((q[0][c] + q[1][c] + q[2][c] + q[3][c] + 2) / 4);
        }
    }
    // Added last, since growing the vector may move the levels and leave `from` dangling.
    levels_.push_back(std::move(to));
}

} // namespace dorlin
