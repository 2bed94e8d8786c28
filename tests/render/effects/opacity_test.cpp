// Group opacity: the element is drawn offscreen and laid onto the tile with
// the compositing blend at the opacity's cover. A red pixel (255, 0, 0, 255)
// at cover 128 weighs u = 129: alpha (255 x 129) >> 8 = 128, leaving
// k = 127 of what was below.
#include "effect_document.hpp"

#include "effect_place.hpp"
#include "render/effects/req_filter.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/elements/structure/opacity_element.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

TEST(opacity, half_opacity_lays_the_element_on_with_cover_128)
{
    // Onto transparent black: colour (255 x 129) >> 8 = 128, alpha
    // 255 - ((255 x 127) >> 8) = 129.
    effect_document onto_clear("opacity.svg", 48, 48);
    onto_clear.draw();
    // Onto white: red (255 x 129 + 255 x 127) >> 8 = 255, green and blue
    // (255 x 127) >> 8 = 126.
    effect_document onto_white("opacity.svg", 48, 48, dorlin::rgba8(255, 255, 255, 255));
    onto_white.draw();
    expect_pixels(onto_clear, {{"opacity 0.5", 5, 5, {128, 0, 0, 129}},
                               {"opacity 1.5 is opaque", 15, 5, red},
                               {"opacity -1 is not drawn", 25, 5, clear},
                               {"opacity 0 is not drawn", 35, 5, clear}});
    expect_pixels(onto_white, {{"opacity 0.5 on white", 5, 5, {255, 126, 126, 255}}});
}

TEST(opacity, an_element_drawn_through_a_use_inherits_from_the_use_inside_its_effect)
{
    // As a square without effect would: red through the use that is red,
    // the default black through the one that names no fill; both at cover
    // 128 onto transparent black (see above).
    effect_document d("use_state.svg", 48, 16);
    d.draw();
    expect_pixels(d, {{"through the red use", 5, 5, {128, 0, 0, 129}}, {"through the plain use", 25, 5, {0, 0, 0, 129}}});
}

TEST(opacity, a_group_is_flattened_before_its_opacity_applies)
{
    effect_document d("opacity.svg", 48, 48);
    d.draw();
    expect_pixels(d, {{"red alone", 5, 15, {128, 0, 0, 129}},
                      {"blue over red: no red shows through", 15, 15, {0, 0, 128, 129}},
                      {"blue alone", 25, 15, {0, 0, 128, 129}}});
}

TEST(opacity, a_stroke_past_the_box_and_a_line_without_height_are_drawn_whole)
{
    // Box 10..30 x 24..40 with a stroke of 8 covering 6..34: all of it is
    // laid on, however far past the box it reaches. The line 4..44 on
    // y = 46, 2 wide, covers rows 45 and 46.
    effect_document d("opacity.svg", 48, 48);
    d.draw();
    const px half_blue{0, 0, 128, 129};
    expect_pixels(d, {{"left of the stroke", 5, 30, clear},
                      {"the stroke's first column", 6, 30, half_blue},
                      {"the stroke's last column", 33, 30, half_blue},
                      {"right of the stroke", 34, 30, clear},
                      {"on the line", 20, 45, half_blue},
                      {"on the line, lower row", 20, 46, half_blue},
                      {"below the line", 20, 47, clear}});
}

TEST(opacity, the_region_stays_within_the_draw_area)
{
    // The rectangle 0..10 has the region -1..11; the canvas shows 0..48.
    struct row {
        double shift;
        dorlin::effect_region expected;
    } cases[] = {
        {0, {0, 0, 11, 11}},
        {-5, {0, 0, 6, 11}},
        {-12, {0, 0, 0, 0}}, // wholly left of the canvas: not drawn here
    };
    for (const row& c : cases) {
        effect_document d("opacity.svg", 48, 48);
        auto canvas = d.canvas();
        auto& rect = d.by_id<dorlin::graphic_element>("half");
        auto& o = dynamic_cast<dorlin::opacity_element&>(*d.root().elements().at(rect.opacity()));
        effect_place place(o, rect, *canvas, agg::trans_affine_translation(c.shift, 0));
        dorlin::req_filter effect(dorlin::frame_of(o), place);
        EXPECT_EQ(effect.region().x, c.expected.x) << c.shift;
        EXPECT_EQ(effect.region().w, c.expected.w) << c.shift;
        EXPECT_EQ(effect.region().h, c.expected.h) << c.shift;
    }
}

TEST(opacity, opacity_elements_resolve_to_the_default_region)
{
    effect_document d("opacity.svg", 48, 48);
    const int row = d.by_id<dorlin::graphic_element>("half").opacity();
    auto& o = dynamic_cast<dorlin::opacity_element&>(*d.root().elements().at(row));
    EXPECT_TRUE(o.ready());
    EXPECT_EQ(o.cover(), 128u);
    EXPECT_EQ(o.region_units(), dorlin::effect_units::object_bounding_box);
    EXPECT_EQ(o.content_units(), dorlin::effect_units::user_space);
    EXPECT_DOUBLE_EQ(o.x(), -0.1);
    EXPECT_DOUBLE_EQ(o.width(), 1.2);
    EXPECT_DOUBLE_EQ(o.region_scale(), 1.0);
}

} // namespace
} // namespace effects_test
