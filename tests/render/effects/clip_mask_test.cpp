// Clip paths and masks scale the offscreen element by a coverage per
// pixel: v becomes (v x c + 255) >> 8, c 0 clears the alpha, c 255 keeps
// the pixel. A half-covered column has coverage 128, 91 after the tile
// gamma, and the clip content (1, 1, 1) drawn there gets alpha 91.
#include "effect_document.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

TEST(clip_path, keeps_what_its_content_covers_with_antialiased_edges)
{
    effect_document d("clip.svg", 24, 48);
    d.draw();
    // Red scaled by 91: (255 x 91 + 255) >> 8 = 91; laid onto transparent
    // black with k = 164 it keeps alpha 255 - ((255 x 164) >> 8) = 92.
    expect_pixels(d, {
                         {"inside the clip", 9, 5, red},
                         {"half-covered edge", 10, 5, {91, 0, 0, 92}},
                         {"outside the clip", 11, 5, clear},
                         {"unfilled clip shapes still clip: inside", 4, 15, red},
                         {"unfilled clip shapes still clip: outside", 5, 15, clear},
                         {"bounding-box units: left half kept", 11, 25, red},
                         {"bounding-box units: right half cut", 12, 25, clear},
                         {"left of the element", 3, 25, clear},
                         {"a missing clip path is ignored", 5, 46, red},
                     });
}

TEST(clip_path, a_stroke_the_clip_allows_is_drawn_whole)
{
    // Box 5..15 with a stroke of 6 reaching 2..18, inside a clip that takes
    // everything: the clip has no region of its own to cut it.
    effect_document d("clip.svg", 24, 48);
    d.draw();
    expect_pixels(d, {{"left of the stroke", 1, 35, clear},
                      {"the stroke's first column", 2, 35, red},
                      {"the stroke's last column", 17, 35, red},
                      {"right of the stroke", 18, 35, clear}});
}

TEST(clip_path, only_the_geometry_of_its_content_counts)
{
    // Every edge lies on a pixel boundary and every probe is a pixel
    // wholly inside or outside the clip: 255 or 0, no antialiasing.
    effect_document d("clip_content.svg", 48, 80);
    d.draw();
    expect_pixels(d, {
                         {"a child's opacity and paint don't fade the clip", 5, 5, red},
                         {"outside the faded child", 15, 5, clear},
                         {"a child's filter doesn't blur the clip: inner edge", 9, 15, red},
                         {"a child's filter doesn't blur the clip: outer edge", 11, 15, clear},
                         {"a child's mask doesn't hide it", 5, 25, red},
                         {"clip-rule evenodd: the ring", 2, 35, red},
                         {"clip-rule evenodd: the hole", 10, 35, clear},
                         {"nonzero by default: the ring", 26, 35, red},
                         {"the fill rule doesn't count: the hole is clipped in", 34, 35, red},
                         {"clip path on the clip path: cut by both", 2, 45, clear},
                         {"clip path on the clip path: inside both", 7, 45, red},
                         {"clip path on the clip path: outside its content", 12, 45, clear},
                         {"clip path on a child: cut by both", 2, 55, clear},
                         {"clip path on a child: inside both", 7, 55, red},
                         {"clip path on a child: outside the child", 12, 55, clear},
                         {"the clip path's transform: left of the moved content", 5, 65, clear},
                         {"the clip path's transform: the moved content", 12, 65, red},
                         {"the clip path's transform: right of it", 17, 65, clear},
                         {"a child at opacity 0 still clips", 5, 75, red},
                         {"outside the transparent child", 15, 75, clear},
                     });
}

TEST(mask, scales_by_the_luminance_of_the_content_times_its_alpha)
{
    effect_document d("mask.svg", 80, 12);
    d.draw();
    // c = (2125 R + 7154 G + 721 B) / 10000, rounded, on the stored
    // (premultiplied) channels: the luminance of the colour times its alpha.
    // The element's channels become (v x c + 255) >> 8; laid onto
    // transparent black with k = 255 - a, alpha 255 - ((255 x k) >> 8).
    // Grey 128: c = 128, red 128, alpha 128, laid on: 129.
    // White at fill-opacity 0.5 is stored as (127, 127, 127, 128): c = 127,
    // red 127, alpha 127, laid on: 128.
    // Opaque white: c = 255 keeps the element as it is.
    // Red: c = 541875 / 10000 = 54, red 54, alpha 54, laid on: 55.
    // Lime: c = 1824270 / 10000 = 182, red 182, alpha 182, laid on: 183.
    // Blue: c = 183855 / 10000 = 18, red 18, alpha 18, laid on: 19.
    expect_pixels(d, {{"black hides", 5, 5, clear},
                      {"grey 128", 15, 5, {128, 0, 0, 129}},
                      {"white at half opacity", 25, 5, {127, 0, 0, 128}},
                      {"opaque white keeps the element", 35, 5, red},
                      {"a mask without content hides", 45, 5, clear},
                      {"red content", 55, 5, {54, 0, 0, 55}},
                      {"lime content", 65, 5, {182, 0, 0, 183}},
                      {"blue content", 75, 5, {18, 0, 0, 19}}});
}

TEST(mask, mask_type_alpha_weighs_by_alpha_alone_and_masks_apply_inside_masks)
{
    effect_document d("mask_type.svg", 56, 12);
    d.draw();
    // Alpha masks: c is the content's alpha. Red at fill-opacity 0.5 has
    // alpha 128: the element becomes (128, 0, 0, 128), laid onto
    // transparent black with k = 127: alpha 255 - ((255 x 127) >> 8) = 129.
    // Opaque black has alpha 255 and keeps the element whole.
    // Inside a mask, a white rect masked by grey 128 is (128, 128, 128, 128),
    // laid onto the mask's buffer as (128, 128, 128, 129): luminance 128,
    // the element (128, 0, 0, 128), laid on: 129.
    expect_pixels(d, {{"alpha mask: half-transparent red", 5, 5, {128, 0, 0, 129}},
                      {"alpha mask: opaque black keeps the element", 15, 5, red},
                      {"luminance mask: black hides", 25, 5, clear},
                      {"mask-type in style", 35, 5, red},
                      {"a mask on mask content", 45, 5, {128, 0, 0, 129}}});
}

TEST(effect_chain, an_effect_of_a_group_does_not_stop_the_same_effects_of_its_children)
{
    // Child: red masked by 128 is (128, 0, 0, 128), laid onto the group's
    // buffer as (128, 0, 0, 129). The group's mask scales that by 128 again:
    // (128 x 128 + 255) >> 8 = 64 and (129 x 128 + 255) >> 8 = 65, laid onto
    // the tile with k = 190: alpha 255 - ((255 x 190) >> 8) = 66.
    effect_document d("shared.svg", 32, 12);
    d.draw();
    expect_pixels(d, {{"the same mask on group and child", 5, 5, {64, 0, 0, 66}},
                      {"the child's clip path inside the group's mask", 22, 5, {64, 0, 0, 66}},
                      {"cut by the child's clip path", 27, 5, clear}});
}

// The clip path's transform moves its content; only shapes, text and uses
// of them shape it: a group, a switch and a use of a symbol add nothing.
TEST(clip_path, its_transform_applies_and_only_shapes_text_and_their_uses_shape_it)
{
    effect_document d("clip_children.svg", 60, 10);
    d.draw();
    expect_pixels(d, {{"left of the moved content", 5, 5, clear},
                      {"the content moved 10 to the right", 15, 5, red},
                      {"a group's rectangle adds nothing", 25, 2, clear},
                      {"... its sibling rectangle does", 25, 7, red},
                      {"a switch adds nothing", 35, 5, clear},
                      {"a use of a symbol adds nothing", 45, 5, clear},
                      {"a use of a rectangle shapes it", 55, 5, red}});
}

// Mask regions: percentages in user space are of the 100 x 20 viewport, in
// box units of the box; a side not given takes its own default (x and y
// -10 %, width and height 120 %), so a region of width 55 alone runs from
// x = -10 to 45. A mask on the mask masks its content, whatever the types
// of the two.
TEST(mask, regions_take_percentages_and_defaults_side_by_side_and_a_mask_masks_a_mask)
{
    effect_document d("mask_regions.svg", 100, 20);
    d.draw();
    expect_pixels(d, {{"user space 0 .. 10 %, 0 .. 50 %", 5, 5, red},
                      {"... right of 10 %", 15, 5, clear},
                      {"... below 50 %", 5, 15, clear},
                      {"box 50 .. 100 %, 0 .. 50 %", 35, 5, red},
                      {"... left of 50 %", 25, 5, clear},
                      {"... below 50 %", 35, 15, clear},
                      {"only a width: to x = 45 from the default x", 42, 10, red},
                      {"... nothing past 45", 50, 10, clear},
                      {"... the default height reaches the bottom row", 42, 19, red},
                      {"a mask on the mask: both let it through", 75, 5, red},
                      {"... the inner one doesn't", 65, 5, clear},
                      {"... the outer one doesn't", 75, 15, clear},
                      {"an alpha mask on a luminance mask", 95, 5, red},
                      {"... outside the alpha mask", 85, 5, clear}});
}

// A mask's percentages in user space are of the viewport of the element
// it applies to, not of the 10 x 10 one around the mask: 50 % a side is
// 50 x 20 of the 100 x 40 document, 20 x 10 inside a 40 x 20 viewport at
// (0, 20), and 100 x 40 of a 200 x 80 view box shown at a quarter in the
// 50 x 20 viewport at (50, 20), so 25 x 10 there.
TEST(mask, percentages_in_user_space_are_of_the_viewport_of_the_masked_element)
{
    effect_document d("mask_viewports.svg", 100, 40);
    d.draw();
    expect_pixels(d, {{"document: inside 50 x 20", 45, 15, red},
                      {"... right of 50", 55, 5, clear},
                      {"40 x 20 viewport: inside 20 x 10", 15, 25, red},
                      {"... right of 20", 25, 25, clear},
                      {"... below 10", 15, 35, clear},
                      {"view box 200 x 80: inside 100 x 40 of it", 70, 25, red},
                      {"... right of 100", 80, 25, clear},
                      {"... below 40", 70, 35, clear}});
}

// A clip path or mask applied again inside its own content, or cutting a
// coverage being made of it, is ignored there, as if the property were
// absent: each rectangle is clipped or masked by the plain content (a
// white mask lets all through). Filters that refer to each other have no
// primitives and draw nothing.
TEST(effect_cycles, a_clip_or_mask_inside_itself_is_ignored_there_and_a_filter_loop_draws_nothing)
{
    effect_document d("cycles.svg", 64, 12);
    d.draw();
    expect_pixels(d, {{"clip path inside its own content", 5, 5, red},
                      {"mask inside its own content", 15, 5, red},
                      {"filters referring to each other: no primitives", 25, 5, clear},
                      {"two clip paths using each other", 35, 5, red},
                      {"a clip path cut by itself", 45, 5, red},
                      {"two clip paths cutting each other", 55, 5, red},
                      {"nothing beyond the contents", 5, 11, clear}});
}

} // namespace
} // namespace effects_test
