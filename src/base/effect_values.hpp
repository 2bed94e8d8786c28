// Plain values that effect elements read from their attributes and that
// the steps of an effect work with: colour spaces, edge and blend modes,
// units and the sides of a subregion as written.
#pragma once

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

} // namespace dorlin
