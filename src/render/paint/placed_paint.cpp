/*
 * Passes the draw to the painter of whichever alternative the source holds; std::get_if gives null
 * for the others, so at most one branch runs and any other content leaves the target untouched.
 */
#include "render/paint/placed_paint.hpp"

#include "render/paint/gradient_paint.hpp"
#include "render/paint/pattern_paint.hpp"
#include "render/picture_paint.hpp"

namespace dorlin {

void paint_placed(const paint_source& source, span_target& target, const agg::trans_affine& current)
{
    if (const auto* gradient = std::get_if<placed_gradient>(&source.placed))
        paint_gradient(*gradient, target, current);
    else if (const auto* pattern = std::get_if<placed_pattern>(&source.placed))
        paint_pattern(*pattern, target, current);
    else if (const auto* picture = std::get_if<placed_picture>(&source.placed))
        paint_picture(*picture, target, current);
}

} // namespace dorlin
