// The blurs behind feGaussianBlur and feDropShadow. Radii up to 253 pixels
// use the stack blur (a triangular kernel, constant cost per pixel), larger
// ones the recursive blur. Deviations are kept doubled: a radius is 2 sigma.
#pragma once

#include "render/effects/effect_steps.hpp"
#include "base/rendering_buffer.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

// Radii above this go to the recursive blur.
constexpr unsigned max_stack_radius = 253;
constexpr bool uses_recursive_blur(unsigned rx, unsigned ry) { return rx > max_stack_radius || ry > max_stack_radius; }

// Pixel radii of the (doubled) deviations under a matrix's linear part.
void blur_radii(const agg::trans_affine& m, double x_deviation, double y_deviation, unsigned& rx, unsigned& ry);
// How far a blur with these (doubled) deviations reads; nothing when one
// of them is negative.
pixel_reach blur_reach(const agg::trans_affine& m, double x_deviation, double y_deviation);
// Whether a Gaussian blur with these radii (2 sigma) is known to leave
// every pixel of this buffer 0: its outer pixels are transparent and the
// radii are so large against what it holds that no pixel gathers half a
// level. The recursive blur then clears the buffer without running.
bool blurs_to_nothing(const rendering_buffer& pixels, unsigned rx, unsigned ry);
// Blurs pixels in place with the radii, by the algorithm their size calls
// for; a recursive blur known to leave nothing clears the buffer instead.
void blur_pixels(rendering_buffer& pixels, unsigned rx, unsigned ry);
// The blur alone, by the algorithm given: a blur done one direction at a
// time keeps the one both its radii chose (and has already asked whether
// the whole blur leaves nothing).
void blur_pixels(rendering_buffer& pixels, unsigned rx, unsigned ry, bool recursive);
// The same where every colour channel is 0 (an alpha mask, as SourceAlpha
// is): the triangular kernel then blurs the alpha alone, which leaves the
// colour 0 as blurring it would, at a quarter of the work. The recursive
// blur keeps all four channels.
void blur_alpha(rendering_buffer& pixels, unsigned rx, unsigned ry, bool recursive);

} // namespace dorlin
