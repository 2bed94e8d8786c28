// Filter elements: effect regions in device pixels, the named buffers, and
// primitives working on them.
#include "effect_document.hpp"

#include "compile/document_compiler.hpp"
#include "document/elements/effects/filter_element.hpp"
#include "effect_place.hpp"
#include "render/effects/req_filter.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "render/effect_budget.hpp"

#include <gtest/gtest.h>

#include <string>

namespace effects_test {
namespace {

using dorlin::filter_element;
using dorlin::graphic_element;
using dorlin::req_filter;

TEST(filter_region, follows_units_and_stops_at_the_limit_around_the_draw_area)
{
    struct row {
        const char* filter;
        const char* element;
        unsigned canvas; // square draw area
        dorlin::effect_region expected;
    } cases[] = {
        // 50 x 50 at (25, 25): 10 % margin.
        {"soft", "square", 128, {20, 20, 60, 60}},
        // userSpaceOnUse 0..100: fractions -0.5..1.5 of the box.
        {"space", "square", 128, {0, 0, 100, 100}},
        // Cut to twice the draw area about its centre: -16..48, -8..24.
        {"space", "square", 32, {0, 0, 48, 48}},
        {"soft", "square", 16, {20, 20, 4, 4}},
    };
    for (const row& c : cases) {
        effect_document d("blur.svg", c.canvas, c.canvas);
        auto canvas = d.canvas();
        effect_place place(d.by_id<filter_element>(c.filter), d.by_id<graphic_element>(c.element), *canvas);
        req_filter effect(dorlin::frame_of(d.by_id<filter_element>(c.filter)), place);
        const dorlin::effect_region& r = effect.region();
        EXPECT_EQ(r.x, c.expected.x) << c.filter << " on " << c.canvas;
        EXPECT_EQ(r.y, c.expected.y) << c.filter << " on " << c.canvas;
        EXPECT_EQ(r.w, c.expected.w) << c.filter << " on " << c.canvas;
        EXPECT_EQ(r.h, c.expected.h) << c.filter << " on " << c.canvas;
    }
}

TEST(filter_region, the_region_lies_on_the_target_pixels_and_primitive_units_follow_the_box)
{
    effect_document d("blur.svg", 128, 128);
    auto canvas = d.canvas();
    const agg::trans_affine shifted = agg::trans_affine_translation(0.25, 0);
    auto& square = d.by_id<graphic_element>("square");
    effect_place soft(d.by_id<filter_element>("soft"), square, *canvas, shifted);
    req_filter space(dorlin::frame_of(d.by_id<filter_element>("soft")), soft);
    // G.x1 = 20.25 rounds to 20: the buffer's pixels stay on the target's.
    EXPECT_EQ(space.region().x, 20);
    EXPECT_DOUBLE_EQ(space.context_transform().tx, 0.25 - 20);
    EXPECT_DOUBLE_EQ(space.primitive_transform().sx, 1.0);

    effect_place units(d.by_id<filter_element>("units"), square, *canvas, shifted);
    req_filter box(dorlin::frame_of(d.by_id<filter_element>("units")), units);
    double x = 1, y = 1;
    box.primitive_transform().transform(&x, &y);
    EXPECT_DOUBLE_EQ(x, 75.25 - 20);
    EXPECT_DOUBLE_EQ(y, 75 - 20);
}

TEST(filter_region, an_element_far_outside_the_canvas_gets_no_region)
{
    // The square spans 20..80 with its margin; a draw area of 8 lets a
    // filter reach -4..12.
    effect_document d("blur.svg", 8, 8);
    auto canvas = d.canvas();
    auto& square = d.by_id<graphic_element>("square");
    effect_place place(d.by_id<filter_element>("soft"), square, *canvas);
    req_filter filter(dorlin::frame_of(d.by_id<filter_element>("soft")), place);
    EXPECT_TRUE(filter.region().empty());
}

TEST(named_buffers, a_name_is_found_again_unless_it_was_cut_when_stored)
{
    effect_document d("blur.svg", 128, 128);
    auto canvas = d.canvas();
    effect_place place(d.by_id<filter_element>("soft"), d.by_id<graphic_element>("square"), *canvas);
    req_filter effect(dorlin::frame_of(d.by_id<filter_element>("soft")), place);
    EXPECT_EQ(&effect.buffer("a"), &effect.buffer("a"));
    EXPECT_NE(&effect.buffer(""), &effect.buffer("SourceGraphic")); // the element drawn twice
    const std::string long_name(70, 'n');
    dorlin::named_buffer& first = effect.buffer(long_name.c_str());
    EXPECT_EQ(std::string(first.name()), long_name.substr(0, 63));
    EXPECT_NE(&first, &effect.buffer(long_name.c_str()));
    // The drawn element, its silhouette, and a plain new buffer.
    auto alpha_at = [](dorlin::named_buffer& b, int x, int y) { return b.image()->rbuf().row_ptr(y)[4 * x + 3]; };
    EXPECT_EQ(alpha_at(effect.buffer("SourceGraphic"), 30, 30), 255);
    EXPECT_EQ(effect.buffer("SourceAlpha").image()->rbuf().row_ptr(30)[4 * 30 + 2], 0);
    EXPECT_EQ(alpha_at(effect.buffer("SourceAlpha"), 30, 30), 255);
    EXPECT_EQ(alpha_at(effect.buffer("SourceAlpha"), 2, 2), 0);
    EXPECT_EQ(alpha_at(effect.buffer("other"), 30, 30), 0);
}

TEST(named_buffers, the_background_keeps_its_pixels_in_place_where_the_region_leaves_the_target)
{
    struct row {
        double shift;
        int region_x;
    } cases[] = {{0, 20}, {30, -10}}; // the square's region starts at 20 - shift
    for (const row& c : cases) {
        effect_document d("blur.svg", 128, 128);
        auto canvas = d.canvas();
        agg::int8u* marked = canvas->target().row_ptr(20) + 4 * 20;
        marked[0] = 1, marked[1] = 2, marked[2] = 3, marked[3] = 4;
        effect_place place(d.by_id<filter_element>("soft"), d.by_id<graphic_element>("square"), *canvas,
                           agg::trans_affine_translation(-c.shift, -c.shift));
        req_filter effect(dorlin::frame_of(d.by_id<filter_element>("soft")), place);
        ASSERT_EQ(effect.region().x, c.region_x);
        const int j = 20 - c.region_x;
        const agg::int8u* p = effect.buffer("BackgroundImage").image()->rbuf().row_ptr(j) + 4 * j;
        EXPECT_EQ((px{p[2], p[1], p[0], p[3]}), (px{3, 2, 1, 4})) << c.shift;
        EXPECT_EQ(effect.buffer("BackgroundAlpha").image()->rbuf().row_ptr(j)[4 * j + 3], 4) << c.shift;
    }
}

TEST(filter_region, nested_effects_cannot_grow_a_region_past_2048_pixels_a_side)
{
    // The canvas of an effect further out can be large; twice its draw area
    // would be 16384 pixels a side. The element spans 2000..8000.
    effect_document d("blur.svg", 8, 8);
    auto canvas = std::make_unique<dorlin::raster_canvas>(d.canvas()->target(), agg::rect_d(0, 0, 8192, 8192),
                                                          dorlin::rgba8(0, 0, 0, 0));
    effect_place place(d.by_id<filter_element>("soft"), d.by_id<graphic_element>("square"), *canvas,
                       agg::trans_affine_scaling(100));
    req_filter effect(dorlin::frame_of(d.by_id<filter_element>("soft")), place);
    const dorlin::effect_region& r = effect.region();
    EXPECT_EQ(r.x, 3072);
    EXPECT_EQ(r.y, 3072);
    EXPECT_EQ(r.w, 2048);
    EXPECT_EQ(r.h, 2048);
}

TEST(filter_region, a_filter_computes_the_draw_area_grown_by_the_reach_of_its_steps)
{
    struct row {
        const char* filter;
        unsigned canvas; // square draw area
        dorlin::effect_region expected;
    } cases[] = {
        // No steps, no reach: the draw area within the region 0..100.
        {"space", 32, {0, 0, 32, 32}},
        // A deviation of 2: radius 4, reach 5; 0..16 grown to 21, within
        // the region 20..80.
        {"soft", 16, {20, 20, 1, 1}},
        {"soft", 128, {20, 20, 60, 60}},
    };
    for (const row& c : cases) {
        effect_document d("blur.svg", c.canvas, c.canvas);
        auto canvas = d.canvas();
        auto& filter = d.by_id<filter_element>(c.filter);
        const dorlin::filter_plan plan = plan_of(filter, d.root());
        effect_place place(filter, d.by_id<graphic_element>("square"), *canvas);
        req_filter effect(dorlin::frame_of(filter), place, &plan);
        const dorlin::effect_region& r = effect.region();
        EXPECT_EQ(r.x, c.expected.x) << c.filter << " on " << c.canvas;
        EXPECT_EQ(r.y, c.expected.y) << c.filter << " on " << c.canvas;
        EXPECT_EQ(r.w, c.expected.w) << c.filter << " on " << c.canvas;
        EXPECT_EQ(r.h, c.expected.h) << c.filter << " on " << c.canvas;
        EXPECT_EQ(effect.coarseness(), 1);
    }
}

TEST(filter_region, a_filter_too_large_for_a_buffer_is_computed_coarser_not_cut)
{
    // The square at 100 pixels a unit spans 2500..7500, its region
    // 2000..8000: 6000 pixels, so buffer pixels of 4 device pixels (1500
    // a side) on a grid from 2000.
    effect_document d("blur.svg", 8, 8);
    auto canvas = std::make_unique<dorlin::raster_canvas>(d.canvas()->target(), agg::rect_d(0, 0, 8192, 8192),
                                                          dorlin::rgba8(0, 0, 0, 0));
    auto& filter = d.by_id<filter_element>("soft");
    const dorlin::filter_plan plan = plan_of(filter, d.root());
    effect_place place(filter, d.by_id<graphic_element>("square"), *canvas, agg::trans_affine_scaling(100));
    req_filter effect(dorlin::frame_of(filter), place, &plan);
    EXPECT_EQ(effect.region().x, 2000);
    EXPECT_EQ(effect.region().w, 6000);
    EXPECT_EQ(effect.coarseness(), 4);
    EXPECT_EQ(effect.buffer_width(), 1500u);
    EXPECT_EQ(effect.buffer_height(), 1500u);
    // The deviation of 2 units is 200 device pixels, 50 buffer pixels.
    EXPECT_DOUBLE_EQ(effect.primitive_transform().sx, 25.0);
}

TEST(filter_region, a_chain_of_thousands_of_steps_is_computed_coarser)
{
    // Region 0..240 (the square 20..220 and 10 % around it): 1000 steps of
    // 240 x 240 pixels exceed 2^25; at 2 device pixels a buffer pixel,
    // 1000 x 120 x 120 = 14.4 million don't.
    effect_document d("long_chain.svg", 256, 256);
    auto canvas = d.canvas();
    auto& filter = d.by_id<filter_element>("long");
    const dorlin::filter_plan plan = plan_of(filter, d.root());
    ASSERT_EQ(plan.steps.size(), 1000u);
    effect_place place(filter, d.by_id<graphic_element>("square"), *canvas);
    req_filter effect(dorlin::frame_of(filter), place, &plan);
    EXPECT_EQ(effect.coarseness(), 2);
    EXPECT_EQ(effect.buffer_width(), 120u);
}

TEST(effect_budget, eighty_nested_filters_on_one_tile_stay_within_the_budget_and_still_draw)
{
    // Each level would take buffers of up to 2048 pixels a side (16 MB
    // each); the levels share 64 MB, and those that don't fit run coarser.
    effect_document d("nested_filters.svg", 256, 256);
    const std::unique_ptr<dorlin::render_tree> tree = dorlin::compile_document(d.root());
    dorlin::owned_image tile(256, 256);
    dorlin::raster_canvas canvas(tile.rbuf(), agg::rect_d(0, 0, 256, 256), dorlin::rgba8(0, 0, 0, 0));
    // Two pixels a unit, the tile in the middle of the square.
    agg::trans_affine base = agg::trans_affine_scaling(2);
    base *= agg::trans_affine_translation(-872, -872);
    dorlin::tree_renderer(*tree, canvas).render(base);
    EXPECT_GT(canvas.effect_budget().peak(), std::size_t(16) << 20); // the budget was needed
    EXPECT_LE(canvas.effect_budget().peak(), dorlin::effect_budget::limit);
    EXPECT_EQ(canvas.effect_budget().held(), 0u);
    // Far inside the red square, blurring red gives red.
    const agg::int8u* p = tile.rbuf().row_ptr(128) + 4 * 128;
    EXPECT_GE(p[2], 250);
    EXPECT_GE(p[3], 250);
}

TEST(filter_primitives, read_and_write_named_buffers_in_document_order)
{
    effect_document d("filters.svg", 64, 20);
    d.draw();
    expect_pixels(d, {{"in SourceAlpha: the silhouette over the element", 5, 5, black},
                      {"a result read by the next primitive", 15, 5, black},
                      // The last step's result is what the filter draws.
                      {"a result nobody reads", 25, 5, black},
                      {"no primitives: those of the referenced filter", 35, 5, black},
                      {"no primitives and no reference: nothing drawn", 45, 5, clear},
                      {"a reference to something else: nothing drawn", 55, 5, clear},
                      {"a box without height is not drawn", 5, 15, clear}});
}

TEST(filter_primitives, a_filter_without_a_step_to_run_draws_nothing)
{
    // Group opacity runs no step either, and still draws: red at alpha 128
    // laid onto transparent black keeps alpha 255 - ((255 x 127) >> 8).
    effect_document d("empty_filters.svg", 32, 12);
    d.draw();
    expect_pixels(d, {{"only primitives the engine doesn't know", 5, 5, clear},
                      {"a reference to a filter without primitives", 15, 5, clear},
                      {"group opacity", 25, 5, {128, 0, 0, 129}}});
}

} // namespace
} // namespace effects_test
