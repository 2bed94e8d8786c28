// Bounding boxes are measured by drawing the element, with its inherited
// attributes, through a canvas that only collects extents.
#include "document/elements/structure/graphic_element.hpp"

#include "document/visit_context.hpp"
#include "document/bbox_canvas.hpp"

#include <cmath>

namespace dorlin {

namespace {

bool is_translation(const agg::trans_affine& m)
{
    const double e = 1e-14;
    return std::fabs(m.sx - 1.0) <= e && std::fabs(m.shy) <= e && std::fabs(m.shx) <= e && std::fabs(m.sy - 1.0) <= e;
}

} // namespace

agg::rect_d graphic_element::bounding_box()
{
    // The negated test also treats a box with NaN as not yet measured. Passing true matters: the
    // identity matrix is a translation, so the shortcut below would call back here without end.
    if (!(bounding_box_.x1 <= bounding_box_.x2 && bounding_box_.y1 <= bounding_box_.y2))
        bounding_box_ = bounding_box(agg::trans_affine(), true);
    return bounding_box_;
}

agg::rect_d graphic_element::bounding_box(const agg::trans_affine& matrix, bool exact)
{
    // A translation only moves the stored box: x from 2 to 6, shifted by 10, becomes 12 to 16.
    if (!exact && is_translation(matrix)) {
        agg::rect_d box = bounding_box();
        matrix.transform(&box.x1, &box.y1);
        matrix.transform(&box.x2, &box.y2);
        return box;
    }
    bbox_canvas measure;
    resolve_context resolve(visit_mode::resolve_bounds, measure);
    if (parent()) parent()->visit_ancestors(resolve);
    visit(resolve);
    if (measure.has_tables()) {
        // The matrix stands in for the element's own transform during the measuring visit only;
        // later drawing needs the own one back.
        const agg::trans_affine own = transform_;
        transform_ = matrix;
        visit(measure);
        transform_ = own;
    }
    return measure.box();
}

} // namespace dorlin
