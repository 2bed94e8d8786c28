// A colour written in sRGB (flood-color, lighting-color), as the pixel a
// step puts down in its working space: premultiplied by an opacity.
#pragma once

#include "render/effects/color_space.hpp"
#include "base/color.hpp"

#include <agg_basics.h>

#include <algorithm>
#include <cmath>

namespace dorlin {

struct flood_color {
    rgba8 color{0, 0, 0, 255};
    double opacity = 1.0;

    // Straight channels 0..1 in `space`, alpha with the opacity applied.
    void straight(color_space space, float out[4]) const
    {
        const auto channel = [space](unsigned c) {
            return float(space == color_space::linear_rgb ? srgb_to_linear_byte(c) : c) / 255.0f;
        };
        out[0] = channel(color.r);
        out[1] = channel(color.g);
        out[2] = channel(color.b);
        out[3] = float(alpha()) / 255.0f;
    }
    // The alpha byte: the colour's own alpha times the opacity, cut to 0..1.
    unsigned alpha() const
    {
        const double o = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 1.0;
        return unsigned(std::lround(o * color.a));
    }
};

} // namespace dorlin
