#include "document/elements/shapes/marker_placement.hpp"

#include "document/attribute_record.hpp"
#include "document/elements/structure/marker_element.hpp"
#include "document/elements/shapes/path_element.hpp"
#include "document/reference_budget.hpp"
#include "document/canvas.hpp"
#include "base/marker_vertices.hpp"
#include "base/path_storage_reader.hpp"

#include <cmath>

namespace dorlin {

namespace {

// Browsers draw markers on these only, though any shape may name one.
bool takes_markers(const path_element& path)
{
    switch (path.kind()) {
    case element_kind::path:
    case element_kind::line:
    case element_kind::polyline:
    case element_kind::polygon: return true;
    default: return false;
    }
}

} // namespace

void place_markers(canvas& target, path_element& path, const attribute_record& record)
{
    if (target.mode() != visit_mode::paint || target.geometry_only() || !takes_markers(path)) return;
    if (record.code(slot::visibility) != 0) return;
    marker_element* markers[3];
    bool any = false;
    const int slots[3] = {slot::marker_start, slot::marker_mid, slot::marker_end};
    for (int k = 0; k < 3; ++k) {
        markers[k] = static_cast<marker_element*>(target.element_at(record.index(slots[k]), element_kind::marker));
        if (markers[k] && !markers[k]->shows_something()) markers[k] = nullptr;
        any = any || markers[k];
    }
    if (!any || path.path_id() < 0) return;

    path_storage_reader storage(target.path_storage_in_use());
    const std::vector<marker_vertex> vertices = marker_vertices(storage, unsigned(path.path_id()));
    const double stroke_width = record.number(slot::stroke_width);
    // The path and its ancestors are on the walk while its markers draw, as
    // they are for a use.
    ancestry_guard ancestors(&path);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const marker_vertex& v = vertices[i];
        // A path of one vertex has both its start and its end there.
        const bool first = i == 0, last = i + 1 == vertices.size();
        for (int k : {0, 1, 2}) {
            if ((k == 0 && !first) || (k == 1 && (first || last)) || (k == 2 && !last)) continue;
            marker_element* marker = markers[k];
            // Scaled to nothing by a stroke of no width, it shows nothing.
            if (!marker || (marker->in_stroke_widths() && !(std::fabs(stroke_width) > 0))) continue;
            if (marker->on_walk()) {
                target.reference_refused();
                continue;
            }
            reference_budget::nested_reference nested(target, path, *marker);
            if (!nested.entered()) {
                // Past the budget every further placement is refused too.
                target.reference_refused();
                return;
            }
            agg::trans_affine placement;
            if (marker->in_stroke_widths()) placement = agg::trans_affine_scaling(stroke_width);
            placement *= agg::trans_affine_rotation(marker->angle_at(v.angle, k == 0));
            placement *= agg::trans_affine_translation(v.x, v.y);
            walk_guard self(*marker);
            target.place_marker(*marker, placement, path, record);
        }
    }
}

} // namespace dorlin
