// A decoded picture, immutable once made: its pixels as premultiplied
// R, G, B, A bytes and a chain of reductions, each half the size of the one
// before (rounded up) down to one pixel, made once so that a draw that
// shrinks the picture reads a level whose pixels are about the size of its
// own instead of skipping most of the picture's.
//
// Premultiplied, because averaging and interpolating must weigh a colour
// by how much of it there is: a transparent pixel's colour counts for
// nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace dorlin {

class raster_picture {
public:
    // Pictures with more pixels than this are not decoded.
    static constexpr std::uint64_t max_pixels = std::uint64_t(1) << 26;
    static constexpr int bytes_per_texel = 4;

    struct level {
        unsigned width = 0;
        unsigned height = 0;
        std::vector<std::uint8_t> texels; // R, G, B, A premultiplied, rows top down
        const std::uint8_t* texel(unsigned x, unsigned y) const
        {
            return texels.data() + (std::size_t(y) * width + x) * bytes_per_texel;
        }
    };

    // From straight (not premultiplied) R, G, B, A bytes, `width` x `height`
    // with no row padding, premultiplied where they are: each channel as
    // (c x a + 127) / 255 in integers, so an opaque pixel keeps its colour
    // exactly. Null when the size is zero, over max_pixels or not the bytes'.
    static std::shared_ptr<const raster_picture> from_straight_rgba(unsigned width, unsigned height,
                                                                    std::vector<std::uint8_t> rgba);

    unsigned width() const { return levels_.front().width; }
    unsigned height() const { return levels_.front().height; }
    std::size_t level_count() const { return levels_.size(); }
    const level& at(std::size_t i) const { return levels_[i]; }

private:
    raster_picture() = default;
    // Adds the reduction of the last level: each pixel the rounded mean of
    // the 2 x 2 pixels it covers, (sum + 2) / 4; a last odd row or column
    // counts its pixels twice, so an edge pixel is not darkened by pixels
    // that don't exist.
    void add_reduction();

    std::vector<level> levels_;
};

} // namespace dorlin
