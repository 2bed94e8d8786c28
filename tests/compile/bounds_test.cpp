/*
 * Measures groups of a fixture document with bounding_box() and compares the boxes with known
 * corners. The matrix passed in stands in for the group's own transform during the measurement, so
 * the same group gives a different box for each matrix.
 */
#include "compile/element_bounds.hpp"
#include "support/document/document_probe.hpp"

#include <gtest/gtest.h>

namespace dorlin::testing {
namespace {

TEST(bounds, a_group_box_covers_its_children_in_its_own_space)
{
    document_root root;
    root.load(fixture("elements", "group_bounds.svg").c_str());
    auto box_of = [&](const char* id, const agg::trans_affine& m, bool exact) {
        return bounding_box(dynamic_cast<graphic_element&>(*by_id(root, id)), m, exact);
    };
    // A group with nothing to measure gives the inverted box (0, 0, -1, -1), which callers can
    // tell from a real one by x2 < x1. Scaling by 2 turns the corner (31, 30) into (62, 60).
    struct {
        const char* id;
        agg::trans_affine matrix;
        bool exact;
        double x1, y1, x2, y2;
    } cases[] = {
        // The group's own transform is replaced by the matrix; its
        // ancestors' transforms play no part.
        {"pair", agg::trans_affine(), true, 0, 0, 31, 30},
        {"pair", agg::trans_affine_translation(3, 4), false, 3, 4, 34, 34},
        {"pair", agg::trans_affine_scaling(2), false, 0, 0, 62, 60},
        {"empty", agg::trans_affine(), true, 0, 0, -1, -1},
        {"hidden", agg::trans_affine(), true, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        agg::rect_d box = box_of(c.id, c.matrix, c.exact);
        EXPECT_NEAR(box.x1, c.x1, 1e-9) << c.id;
        EXPECT_NEAR(box.y1, c.y1, 1e-9) << c.id;
        EXPECT_NEAR(box.x2, c.x2, 1e-9) << c.id;
        EXPECT_NEAR(box.y2, c.y2, 1e-9) << c.id;
    }
    // Measuring leaves the group's transform as it was.
    EXPECT_DOUBLE_EQ(dynamic_cast<graphic_element&>(*by_id(root, "pair")).transform().sx, 5.0);
}

} // namespace
} // namespace dorlin::testing
