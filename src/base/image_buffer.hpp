// Image objects: a view of pixels that live elsewhere, or an image that owns
// its pixel block.
#pragma once

#include "base/rendering_buffer.hpp"

#include <cstddef>
#include <memory>

namespace dorlin {

// A view: owns nothing. Empty (all fields 0) until attached or narrowed with
// view_of. Pixels are read and written through rbuf(), which always refers
// to this object's own accessor, so the object can't be copied.
class image_buffer {
public:
    image_buffer() : target_(&rbuf_) {}
    image_buffer(const image_buffer&) = delete;
    image_buffer& operator=(const image_buffer&) = delete;
    virtual ~image_buffer() = default;

    rendering_buffer& rbuf() { return *target_; }
    const rendering_buffer& rbuf() const { return *target_; }

    unsigned width() const { return target_->width(); }
    unsigned height() const { return target_->height(); }
    bool empty() const { return target_->width() == 0 || target_->height() == 0; }

    // Narrows this view to a rectangle of `parent`; false (and the view
    // unchanged) when the rectangle lies wholly outside it.
    bool view_of(const rendering_buffer& parent, int x1, int y1, int x2, int y2)
    {
        return sub_view(rbuf_, parent, x1, y1, x2, y2);
    }

private:
    rendering_buffer rbuf_;
    rendering_buffer* target_;
};

// width x height pixels of transparent black, stride 4 x width. A failed
// allocation throws std::bad_alloc and leaves nothing behind.
class owned_image : public image_buffer {
public:
    owned_image(unsigned width, unsigned height)
        : pixels_(std::make_unique<agg::int8u[]>(std::size_t(width) * height * bytes_per_pixel))
    {
        rbuf().attach(pixels_.get(), width, height, int(width) * bytes_per_pixel);
    }

private:
    std::unique_ptr<agg::int8u[]> pixels_;
};

} // namespace dorlin
