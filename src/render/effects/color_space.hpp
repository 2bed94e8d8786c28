// Pixels moved between the colour spaces filter primitives work in.
// Buffers hold premultiplied 8-bit channels; moving a buffer between spaces
// maps each colour channel, with its pixel's alpha, through one table per
// direction that undoes the premultiplication, maps the colour and
// premultiplies again, so a conversion costs a lookup per channel and no
// division.
#pragma once

#include "base/effect_values.hpp"
#include "base/rendering_buffer.hpp"

namespace dorlin {

// Converts the pixels of `pixels` in place from one space to the other.
void convert_color_space(rendering_buffer& pixels, color_space from, color_space to);

// A colour written in sRGB (flood-color, lighting-color) as straight
// channels 0..1 in `space`, alpha with the opacity applied.
void straight_color(const flood_color& color, color_space space, float out[4]);

// The tables themselves, for tests: sRGB byte to linear byte and back.
unsigned srgb_to_linear_byte(unsigned v);
unsigned linear_to_srgb_byte(unsigned v);

} // namespace dorlin
