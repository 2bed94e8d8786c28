// The recursive blur's filter overshoots a little past 0 and 255 beside
// sharp edges; its sums are clamped to the byte range before they become
// channel values, which a plain conversion would leave undefined.
#pragma once

#include <agg_renderer_base.h>
#include <agg_blur.h>

#include <algorithm>

namespace dorlin {

struct clamped_blur_calc : agg::recursive_blur_calc_rgba<double> {
    template <class ColorT> void to_pix(ColorT& c) const
    {
        using value_type = typename ColorT::value_type;
        const auto byte = [](double v) { return value_type(std::clamp(v, 0.0, 255.0)); };
        c.r = byte(r);
        c.g = byte(g);
        c.b = byte(b);
        c.a = byte(a);
    }
};

} // namespace dorlin
