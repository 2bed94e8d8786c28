// Whether a box of user space can reach the draw area: grown by what the
// drawing adds around a path in user units (a stroke's reach) and moved to
// the device, then grown by what it adds there in pixels (the antialiased
// edge). The chord and run cutters ask it for every curve and run.
#pragma once

#include "base/path_extent.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

struct reach_test {
    bool on = false;
    const agg::trans_affine* transform = nullptr;
    path_box area;
    double reach = 0.0;
    double margin = 0.0;

    // True only when `box` can't reach the area; a box that isn't all
    // finite numbers is kept.
    bool misses(const path_box& box) const
    {
        const path_box device = box.grown(reach).transformed(*transform);
        return device.finite() && !device.grown(margin).intersects(area);
    }
};

} // namespace dorlin
