// `use` elements drawn from a small document at one pixel per user unit.
#include "support/document/document_probe.hpp"
#include "document/elements/structure/use_element.hpp"
#include "paint_document.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dorlin;
using paint_test::clear;
using paint_test::drawn_document;
using paint_test::expect_pixels;
using paint_test::probe;
using paint_test::px;

constexpr px red{255, 0, 0, 255};
constexpr px blue{0, 0, 255, 255};
constexpr px lime{0, 255, 0, 255};
constexpr px black{0, 0, 0, 255};

TEST(use, draws_its_target_in_its_own_place_and_state)
{
    drawn_document d("use.svg", 40, 24);
    const probe probes[] = {
        {"the target inherits the use's fill", 1, 1, blue},
        {"x moves the copy", 9, 1, lime},
        {"... and nothing stays behind", 5, 1, clear},
        {"the target's own fill wins", 17, 1, red},
        // translate(0,8) rotate(90), then (5, 0) in the parent's space:
        // the box lands on x 1..5, y 8..12.
        {"rotated, then moved by x", 1, 9, black},
        {"rotated, far corner", 4, 11, black},
        {"rotated, left of it", 0, 9, clear},
        {"rotated, right of it", 5, 9, clear},
        {"a forward reference draws at its place in the document", 1, 17, red},
        {"... under what comes after it", 3, 17, blue},
        {"... and where the use puts it", 17, 17, red},
        {"a use inside the group it draws draws nothing", 25, 1, {127, 0, 0, 128}},
        {"groups that draw each other: first", 24, 8, red},
        {"... through the first group's use", 28, 12, blue},
        {"... through the second group's use", 28, 8, red},
        {"... and no deeper", 32, 12, clear},
        {"... nor round again", 32, 8, clear},
        {"a reference to nothing draws nothing", 37, 1, clear},
        {"a use that names itself draws nothing", 37, 21, clear},
    };
    expect_pixels(d, probes);
}

TEST(use, x_and_y_join_the_translation_after_the_transform)
{
    drawn_document d("use.svg", 40, 24);
    const agg::trans_affine& m = d.by_id<use_element>("turned").transform();
    EXPECT_NEAR(m.sx, 0, 1e-12);
    EXPECT_NEAR(m.shy, 1, 1e-12);
    EXPECT_NEAR(m.shx, -1, 1e-12);
    EXPECT_NEAR(m.sy, 0, 1e-12);
    EXPECT_NEAR(m.tx, 5, 1e-12);
    EXPECT_NEAR(m.ty, 8, 1e-12);
}

TEST(use, an_override_read_before_its_document_reaches_elements_drawn_through_placeholders)
{
    // The override names the group before the group is read, and the use
    // names the rectangle before it is read: both stand behind placeholders
    // when the override is applied.
    dorlin::testing::working_directory here{paint_test::fixture("")};
    drawn_document d("./override_first.xml", 8, 8);
    EXPECT_EQ(d.at(1, 1), red);
    EXPECT_EQ(d.at(5, 1), red) << "the use's copy";
}

} // namespace
