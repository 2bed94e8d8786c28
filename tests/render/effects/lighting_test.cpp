// Diffuse and specular lighting of opaque squares, worked by hand: the
// surface normal N = (-2 surfaceScale dA/dx, -2 surfaceScale dA/dy, 1),
// normalised, from Sobel differences; diffuse kd N.L, specular
// ks (N.H)^exponent, premultiplied, with alpha the largest channel.
#include "effect_document.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

constexpr px white{255, 255, 255, 255};

TEST(lighting_primitives, distant_point_and_spot_lights_give_the_values_worked_by_hand)
{
    effect_document d("lighting.svg", 80, 24);
    d.draw();
    expect_pixels(d, {
        // Flat: N = (0, 0, 1), N.L = sin 60 = 0.866 (220.8).
        {"distant light on a flat surface", 5, 5, px{221, 221, 221, 255}},
        // Left of the square's left edge, rows 4..6 inside: the difference
        // 1 + 2 + 1 = 4 across two pixels of weights 4: N = (-1, 0, 1) /
        // sqrt 2, and the light from azimuth 180 is L = (-1, 0, 0):
        // N.L = 0.707 (180.3).
        {"distant light on the edge facing it", 11, 5, px{180, 180, 180, 255}},
        {"distant light grazing a flat surface", 16, 5, black},
        // H = (0, 0, 1): flat N.H = 1; on the edge 0.707^4 = 0.25 (63.75):
        // colour and alpha 64 (the colour is already premultiplied, alpha
        // being its largest channel), laid onto clear pixels with alpha
        // 255 - ((255 x 191) >> 8) = 65.
        {"specular on a flat surface", 32, 5, white},
        {"specular on an edge", 27, 5, px{64, 64, 64, 65}},
        // The light 10 to the right and 9 above the surface (z 10, height
        // 1): L = (10, 0, 9) / 13.45, N.L = 0.669 (170.6).
        {"point light", 47, 5, px{171, 171, 171, 255}},
        // A spot straight above, pointing down: full light below it; 10
        // pixels away (at the region's edge, flat by one-sided differences)
        // -L.S = 0.669 weakens the light and N.L = 0.669 again: 0.4475
        // (114.1).
        {"spot light below it", 66, 5, white},
        {"spot light aside", 56, 5, px{114, 114, 114, 255}},
        // cos 40 = 0.766 > 0.669: outside the cone.
        {"spot light within its cone", 66, 17, white},
        {"spot light outside its cone", 56, 17, black},
    });
}

// flood-color and lighting-color: "currentColor" is the "color" in force
// at the primitive (its own, then the filter's and the filter's ancestors'),
// never the filtered element's (red here); "inherit" is the filter
// element's own value, the initial one without it. A light of straight
// down (elevation 90) lights a flat surface at N.L = 1: the full colour.
TEST(effect_colours, current_color_and_inherit_come_from_the_primitives_ancestors)
{
    effect_document d("effect_colours.svg", 80, 10);
    d.draw();
    expect_pixels(d, {
        {"flood of the filter's color", 5, 5, px{0, 255, 0, 255}},
        {"flood of the primitive's own color", 15, 5, px{0, 0, 255, 255}},
        {"flood of the color of the group around the filter", 25, 5, px{255, 0, 255, 255}},
        {"flood-color inherit: the filter's flood-color", 35, 5, px{255, 255, 0, 255}},
        {"flood-color inherit without one on the filter: black", 45, 5, black},
        {"lighting-color currentColor", 55, 5, px{0, 255, 0, 255}},
        {"lighting-color inherit, after title, desc and an unknown element; the first light counts", 65, 5,
         px{0, 0, 255, 255}},
        {"a drop shadow's flood-color currentColor", 77, 5, px{0, 255, 0, 255}},
        {"... beside the source it shadows", 72, 5, black},
    });
}

} // namespace
} // namespace effects_test
