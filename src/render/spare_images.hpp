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
#include <memory>

namespace dorlin {

class spare_images {
public:
    // An image of width x height, kept or new, its pixels as they were
    // left; give it back when done.
    std::unique_ptr<owned_image> take(unsigned width, unsigned height)
    {
        for (auto& kept : kept_)
            if (kept && kept->width() == width && kept->height() == height) return std::move(kept);
        return std::make_unique<owned_image>(width, height);
    }

    // Keeps `image` for the next take, in place of the oldest kept when
    // all places are full. Never throws.
    void give(std::unique_ptr<owned_image> image) noexcept
    {
        for (auto& kept : kept_)
            if (!kept) {
                kept = std::move(image);
                return;
            }
        for (std::size_t k = 0; k + 1 < kept_.size(); ++k) kept_[k] = std::move(kept_[k + 1]);
        kept_.back() = std::move(image);
    }

private:
    std::array<std::unique_ptr<owned_image>, 4> kept_;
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
