// Plain values that effect elements read from their attributes and that
// the compiled steps of an effect carry to the tiles: colour spaces, edge
// and blend modes, operators, units and the sides of a subregion as
// written.
#pragma once

#include "base/color.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace dorlin {

// The two colour spaces filter primitives work in.
enum class color_space { srgb, linear_rgb };

// How a step that reads neighbours (a convolution, a blur) extends its
// input past the edges of the filter region: with transparent black, with
// the edge pixels, or with the pixels of the opposite side.
enum class edge_mode { none, duplicate, wrap };

// The blend modes of feBlend.
enum class blend_mode {
    normal, multiply, screen, overlay, darken, lighten, color_dodge, color_burn, hard_light, soft_light,
    difference, exclusion, hue, saturation, color, luminosity
};

// The operators of feComposite.
enum class composite_operator { over, in, out, atop, xor_, lighter, arithmetic };

// The lights of the lighting steps.
enum class light_kind { distant, point, spot };

// A channel mapped through 256 entries, straight byte to straight byte.
using channel_table = std::array<std::uint8_t, 256>;

// Units of a region or of an effect's content.
namespace effect_units {
constexpr int unset = -1;
constexpr int user_space = 0;          // "userSpaceOnUse"
constexpr int object_bounding_box = 1; // "objectBoundingBox"
} // namespace effect_units

// One side of a subregion as written: unset, a length in the primitive
// units, or a fraction of the filter region.
struct region_length {
    bool set = false;
    bool relative = false;
    double value = 0.0;
};

// A colour written in sRGB (flood-color, lighting-color) with an opacity.
struct flood_color {
    rgba8 color{0, 0, 0, 255};
    double opacity = 1.0;

    // The alpha byte: the colour's own alpha times the opacity, cut to 0..1.
    unsigned alpha() const
    {
        const double o = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0;
        return unsigned(std::lround(o * color.a));
    }
};

} // namespace dorlin
