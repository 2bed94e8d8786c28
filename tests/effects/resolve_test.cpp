// Effect elements resolve once after loading: units and region come from
// the referenced element where their own are missing, then the defaults
// apply.
#include "effects/effect_document.hpp"

#include "effects/clip_path_element.hpp"
#include "effects/filter_element.hpp"

#include <gtest/gtest.h>

namespace effects_test {
namespace {

using dorlin::filter_element;
namespace units = dorlin::effect_units;

// Loads one fixture and inspects its effect elements without drawing them: the first test compares
// their settled units and regions with a table, the second looks at the element that closes a clip
// path or mask. Both reach clip paths and masks through filter_element, so the same accessors
// serve them and filters alike.
TEST(effect_resolution, inherits_through_references_and_falls_back_to_the_defaults)
{
    effect_document d("resolve.svg", 8, 8);
    struct row {
        const char* id;
        int region_units, content_units;
        // The default region starts a tenth of the box before it and is 1.2 times its size: for a
        // box from 0 to 10 it runs from -1 to 11.
        double x, y, width, height;
    } cases[] = {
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
    for (const row& c : cases) {
        auto& f = d.by_id<filter_element>(c.id);
        EXPECT_TRUE(f.ready()) << c.id;
        EXPECT_EQ(f.region_units(), c.region_units) << c.id;
        EXPECT_EQ(f.content_units(), c.content_units) << c.id;
        // The tolerance is for values such as 1.2 that binary floating point can't hold exactly.
        EXPECT_NEAR(f.x(), c.x, 1e-6) << c.id;
        EXPECT_NEAR(f.y(), c.y, 1e-6) << c.id;
        EXPECT_NEAR(f.width(), c.width, 1e-6) << c.id;
        EXPECT_NEAR(f.height(), c.height, 1e-6) << c.id;
    }
}

TEST(effect_resolution, clip_paths_and_masks_end_with_their_own_step)
{
    effect_document d("resolve.svg", 8, 8);
    for (const char* id : {"clip", "mask"}) {
        auto& f = d.by_id<filter_element>(id);
        // last_index() is inclusive: an effect at index 5 must end at 6, which leaves room for
        // exactly one element, the step. This is an ASSERT because the lookup below relies on that
        // index.
        ASSERT_EQ(f.last_index(), f.index() + 1) << id;
        const dorlin::element* step = d.root().elements().at(f.last_index());
        ASSERT_NE(step, nullptr) << id;
        EXPECT_TRUE(step->is_a("filter_primitive")) << id;
        EXPECT_STREQ(step->name(), f.is_a("clipPath") ? "fe_clip" : "fe_mask");
        EXPECT_EQ(step->parent(), &f);
    }
}

} // namespace
} // namespace effects_test
