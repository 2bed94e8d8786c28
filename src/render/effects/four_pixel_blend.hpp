// The formulas of the four non-separable blend modes (hue, saturation,
// color, luminosity) for four pixel pairs at once, in the four lanes of
// SSE registers. Each lane runs the same single-precision operations in
// the same order as blend_pixel followed by the premultiplied store, so a
// lane's result has the same bits as that pixel blended alone; comparisons
// pick what the branches pick, minima and maxima keep the first of equal
// values as the library's do.
#pragma once

#include "base/effect_values.hpp"

#include <cstdint>

namespace dorlin {

#if defined(__SSE2__)
// `backdrop` and `source` are premultiplied B, G, R, A pixels as words,
// the source scaled by cover / 255 before it blends; `result` the blended
// pixels as words. `mode` is one of the four.
void blend_four_pixels(blend_mode mode, unsigned cover, const std::uint32_t backdrop[4], const std::uint32_t source[4],
                       std::uint32_t result[4]);
#endif

} // namespace dorlin
