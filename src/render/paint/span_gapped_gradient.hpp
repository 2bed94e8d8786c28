// A gradient's span generator for functions that leave some points out:
// the ramp is read as the library's gradient spans read it (position d of
// 0 .. 8192 on entry d x 512 / 8192, clamped), and a point given
// no_position is transparent, so nothing is painted there.
#pragma once

#include "render/paint/gradient_functions.hpp"

#include <agg_span_gradient.h>

namespace dorlin {

template <class Colour, class Interpolator, class Function, class Ramp>
class span_gapped_gradient {
public:
    // The interpolator works in finer units than the gradient functions.
    static constexpr int downscale_shift = Interpolator::subpixel_shift - agg::gradient_subpixel_shift;
    static constexpr int ramp_end = int(ramp_units);

    span_gapped_gradient(Interpolator& interpolator, const Function& function, const Ramp& ramp)
        : interpolator_(interpolator), function_(function), ramp_(ramp)
    {
    }
    span_gapped_gradient(const span_gapped_gradient&) = delete;
    span_gapped_gradient& operator=(const span_gapped_gradient&) = delete;

    void prepare() {}

    void generate(Colour* span, int x, int y, unsigned len)
    {
        const int size = int(ramp_.size());
        interpolator_.begin(x + 0.5, y + 0.5, len);
        do {
            interpolator_.coordinates(&x, &y);
            const int d = function_.calculate(x >> downscale_shift, y >> downscale_shift, ramp_end);
            if (d == no_position) {
                *span = Colour(0, 0, 0, 0);
            } else {
                int entry = d * size / ramp_end;
                if (entry < 0) entry = 0;
                if (entry >= size) entry = size - 1;
                *span = ramp_[unsigned(entry)];
            }
            ++span;
            ++interpolator_;
        } while (--len);
    }

private:
    Interpolator& interpolator_;
    const Function& function_;
    const Ramp& ramp_;
};

} // namespace dorlin
