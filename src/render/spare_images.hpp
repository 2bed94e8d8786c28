// Images one render lends the documents it draws apart (a document that
// blends inside itself is drawn over transparent and then laid on): each
// is the size of the canvas it is laid onto, and a tile that shows several
// such documents would otherwise make, zero and fault in a new one for
// each. A document inside one takes another while the outer holds its own,
// so a few are kept. The canvas drawing on a lent image clears it, so what
// it held before doesn't matter.
#pragma once

#include "base/image_buffer.hpp"

#include <array>
#include <cstddef>
#include <memory>

namespace dorlin {

class spare_images {
public:
    // What is kept at most: a few images, and no more bytes than a few
    // large tiles take, so that the buffers of effects' offscreen canvases
    // are not held after the documents drawn on them are done.
    static constexpr std::size_t most_images = 4;
    static constexpr std::size_t most_bytes = std::size_t(16) << 20;

    // An image of width x height, kept or new, its pixels as they were
    // left; give it back when done.
    std::unique_ptr<owned_image> take(unsigned width, unsigned height)
    {
        for (auto& kept : kept_)
            if (kept && kept->width() == width && kept->height() == height) {
                kept_bytes_ -= bytes_of(*kept);
                return std::move(kept);
            }
        return std::make_unique<owned_image>(width, height);
    }

    // Keeps `image` for the next take, the newest of those kept, in place
    // of the oldest when there is no room; one larger than all the room is
    // let go. Never throws.
    void give(std::unique_ptr<owned_image> image) noexcept
    {
        if (!image || bytes_of(*image) > most_bytes) return;
        // The kept move up over the places taken ones left, oldest first.
        std::size_t count = 0;
        for (auto& kept : kept_)
            if (kept) {
                if (&kept != &kept_[count]) kept_[count] = std::move(kept);
                ++count;
            }
        while (count == kept_.size() || kept_bytes_ + bytes_of(*image) > most_bytes) {
            kept_bytes_ -= bytes_of(*kept_[0]);
            for (std::size_t k = 0; k + 1 < count; ++k) kept_[k] = std::move(kept_[k + 1]);
            kept_[--count].reset();
        }
        kept_bytes_ += bytes_of(*image);
        kept_[count] = std::move(image);
    }

private:
    static std::size_t bytes_of(const owned_image& image) { return std::size_t(image.width()) * image.height() * bytes_per_pixel; }

    // Oldest first; a taken one leaves its place empty until the next give.
    std::array<std::unique_ptr<owned_image>, most_images> kept_;
    std::size_t kept_bytes_ = 0;
};

// An image taken from spare images for the length of a scope and given
// back at its end, even when the drawing throws.
class lent_image {
public:
    lent_image(spare_images& from, unsigned width, unsigned height) : from_(from), image_(from.take(width, height)) {}
    ~lent_image() { from_.give(std::move(image_)); }
    lent_image(const lent_image&) = delete;
    lent_image& operator=(const lent_image&) = delete;

    rendering_buffer& rbuf() { return image_->rbuf(); }

private:
    spare_images& from_;
    std::unique_ptr<owned_image> image_;
};

} // namespace dorlin
