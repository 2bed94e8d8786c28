/*
 * Measures an element by drawing it into a canvas that collects extents, after a resolving pass
 * over its ancestors and then the element itself. The measuring ends in measured_box; the box
 * cached in the element answers untransformed requests and, with its corners moved, pure
 * translations that need not be exact.
 */
#include "compile/element_bounds.hpp"

#include "compile/bbox_canvas.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "document/visit_context.hpp"

#include <cmath>

namespace dorlin {

namespace {

bool is_translation(const agg::trans_affine& m)
{
    const double e = 1e-14;
    return std::fabs(m.sx - 1.0) <= e && std::fabs(m.shy) <= e && std::fabs(m.shx) <= e && std::fabs(m.sy - 1.0) <= e;
}

} // namespace

agg::rect_d bounding_box(graphic_element& element)
{
    const agg::rect_d& cached = element.cached_bounds();
    if (cached.x1 <= cached.x2 && cached.y1 <= cached.y2) return cached;
    // exact must be true: the identity counts as a translation, so false would lead straight back
    // into this function without end.
    element.set_cached_bounds(bounding_box(element, agg::trans_affine(), true));
    return element.cached_bounds();
}

namespace {

agg::rect_d measured_box(graphic_element& element, const agg::trans_affine& matrix, bool strokes)
{
    bbox_canvas measure;
    measure.set_strokes_included(strokes);
    resolve_context resolve(visit_mode::resolve_bounds, measure);
    if (element.parent()) element.parent()->visit_ancestors(resolve);
    element.visit(resolve);
    if (measure.has_tables()) {
        // The matrix stands in for the element's own transform during the drawing visit; the own
        // one is put back afterwards because the element itself was changed.
        const agg::trans_affine own = element.transform();
        element.set_transform(matrix);
        element.visit(measure);
        element.set_transform(own);
    }
    return measure.box();
}

} // namespace

agg::rect_d bounding_box(graphic_element& element, const agg::trans_affine& matrix, bool exact)
{
    if (!exact && is_translation(matrix)) {
        agg::rect_d box = bounding_box(element);
        matrix.transform(&box.x1, &box.y1);
        matrix.transform(&box.x2, &box.y2);
        return box;
    }
    return measured_box(element, matrix, false);
}

agg::rect_d stroke_bounding_box(graphic_element& element) { return measured_box(element, agg::trans_affine(), true); }

} // namespace dorlin
