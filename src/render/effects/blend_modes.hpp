// The blend modes of feBlend: how a source colour over a backdrop colour
// mixes where both are present. Separable modes work channel by channel,
// the four others (hue, saturation, color, luminosity) on the whole colour.
// Colours are straight, 0..1.
#pragma once

#include "base/effect_values.hpp"
#include "render/effects/pixel_values.hpp"

namespace dorlin {

// B(backdrop, source) for the colour channels.
channel_values blend_colors(blend_mode mode, const channel_values& backdrop, const channel_values& source);

// The source laid over the backdrop with the mode; both premultiplied.
channel_values blend_pixel(blend_mode mode, const channel_values& backdrop, const channel_values& source);

} // namespace dorlin
