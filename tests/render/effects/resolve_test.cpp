// Effect elements resolve once after loading: units and region come from
// the referenced element where their own are missing, then the defaults
// apply.
#include "effect_document.hpp"

#include "document/elements/effects/clip_path_element.hpp"
#include "document/elements/effects/filter_element.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

using dorlin::filter_element;
namespace units = dorlin::effect_units;

struct resolved {
    const char* id;
    int region_units, content_units;
    double x, y, width, height;
};

template <std::size_t N>
void expect_resolved(effect_document& d, const resolved (&cases)[N])
{
    for (const resolved& c : cases) {
        auto& f = d.by_id<filter_element>(c.id);
        EXPECT_TRUE(f.ready()) << c.id;
        EXPECT_EQ(f.region_units(), c.region_units) << c.id;
        EXPECT_EQ(f.content_units(), c.content_units) << c.id;
        EXPECT_NEAR(f.x(), c.x, 1e-6) << c.id;
        EXPECT_NEAR(f.y(), c.y, 1e-6) << c.id;
        EXPECT_NEAR(f.width(), c.width, 1e-6) << c.id;
        EXPECT_NEAR(f.height(), c.height, 1e-6) << c.id;
    }
}

TEST(effect_resolution, inherits_through_references_and_falls_back_to_the_defaults)
{
    effect_document d("resolve.svg", 8, 8);
    const resolved cases[] = {
        {"given", units::user_space, units::object_bounding_box, 1, 2, 3, 4},
        {"inherits", units::user_space, units::object_bounding_box, 1, 2, 3, 4},
        {"early", units::user_space, units::object_bounding_box, 1, 2, 3, 4}, // refers forward
        {"own", units::object_bounding_box, units::object_bounding_box, 0, 0, 0.5, 0.5},
        // A region without width is replaced, and its units with it.
        {"flat", units::object_bounding_box, units::user_space, -0.1, -0.1, 1.2, 1.2},
        {"unknown", units::object_bounding_box, units::user_space, -0.1, -0.1, 1.2, 1.2},
        {"a", units::object_bounding_box, units::user_space, -0.1, -0.1, 1.2, 1.2}, // a loop ends
        {"mask", units::user_space, units::object_bounding_box, 1, 1, 2, 2},
        {"clip", units::object_bounding_box, units::object_bounding_box, -0.1, -0.1, 1.2, 1.2},
    };
    expect_resolved(d, cases);
}

TEST(effect_resolution, each_filter_attribute_comes_from_the_nearest_element_of_the_chain_that_gives_it)
{
    effect_document d("resolve.svg", 8, 8);
    const resolved cases[] = {
        {"only-x", units::user_space, units::object_bounding_box, 7, 2, 3, 4},
        {"units-and-width", units::object_bounding_box, units::object_bounding_box, 1, 2, 0.5, 4},
        // Through only-x, which took all but x from base.
        {"two-steps", units::user_space, units::user_space, 7, 2, 3, 9},
        // corner alone has no width: its own region falls back to the
        // default; what fills-in takes from it is only what it gives.
        {"corner", units::object_bounding_box, units::user_space, -0.1, -0.1, 1.2, 1.2},
        {"fills-in", units::user_space, units::user_space, 5, 6, 10, 20},
        // flat-user's units are given, its default region is not.
        {"sized", units::user_space, units::object_bounding_box, 0, 0, 10, 10},
        // The reference written without its namespace.
        {"plain-href", units::user_space, units::object_bounding_box, 1, 8, 3, 4},
        // c1 reaches c2, which may not come back to c1: c2 keeps its own
        // width and height, and c1 takes them beside its own x.
        {"c2", units::object_bounding_box, units::user_space, 0, 0, 4, 5},
        {"c1", units::object_bounding_box, units::user_space, 3, 0, 4, 5},
    };
    expect_resolved(d, cases);
}

TEST(effect_resolution, clip_paths_and_masks_end_with_their_own_step)
{
    effect_document d("resolve.svg", 8, 8);
    for (const char* id : {"clip", "mask"}) {
        auto& f = d.by_id<filter_element>(id);
        ASSERT_EQ(f.last_index(), f.index() + 1) << id;
        const dorlin::element* step = d.root().elements().at(f.last_index());
        ASSERT_NE(step, nullptr) << id;
        EXPECT_TRUE(step->is_a(dorlin::element_family::filter_primitive)) << id;
        EXPECT_STREQ(step->name(), f.is_a(dorlin::element_kind::clip_path) ? "fe_clip" : "fe_mask");
        EXPECT_EQ(step->parent(), &f);
    }
}

} // namespace
} // namespace effects_test
