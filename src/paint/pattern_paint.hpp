// A pattern made ready for one use: the server's matrices and the tile's
// repeat as placed on the element's box, and the rendered content under the
// opacity of the use. Each draw builds its interpolator and span generator
// on the stack.
#pragma once

#include "paint/pattern_image.hpp"
#include "render/paint_server.hpp"
#include "render/paint_source.hpp"

#include <memory>

namespace dorlin {

// Periods and offsets of the repetition in 1/256 image pixels.
struct pattern_repeat {
    int period_x = 0;
    int period_y = 0;
    int offset_x = 0;
    int offset_y = 0;
    bool repeats() const { return period_x > 0 && period_y > 0; }
};

class pattern_paint : public paint_source {
public:
    pattern_paint(const paint_matrices& matrices, const pattern_repeat& repeat,
                  std::shared_ptr<const pattern_image> image)
        : matrices_(matrices), repeat_(repeat), image_(std::move(image))
    {
    }

    void paint(span_target& target, const agg::trans_affine& current) const override;

    const pattern_image* image() const { return image_.get(); }
    const pattern_repeat& repeat() const { return repeat_; }

private:
    paint_matrices matrices_;
    pattern_repeat repeat_;
    std::shared_ptr<const pattern_image> image_;
};

} // namespace dorlin
