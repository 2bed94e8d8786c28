// An alpha as drawn under an opacity: round-half-up(clamp(opacity x alpha
// / 255, 0, 1) x 255). Paint servers keep the alphas they were made with
// and apply every new opacity to those, never to the result of the last.
#pragma once

#include <agg_basics.h>

namespace dorlin {

inline agg::int8u alpha_under_opacity(double opacity, agg::int8u alpha)
{
    double a = opacity * alpha / 255.0;
    if (!(a >= 0.0)) a = 0.0; // NaN counts as fully transparent
    if (a > 1.0) a = 1.0;
    return agg::int8u(unsigned(a * 255.0 + 0.5));
}

} // namespace dorlin
