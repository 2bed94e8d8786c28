#include "compile/paint_source.hpp"

namespace dorlin {

agg::trans_affine paint_matrices::compose(const agg::trans_affine& current, bool box_first) const
{
    // A device point goes through the inverse current transform first and
    // through A last.
    agg::trans_affine paint = ~current;
    if (box_first) paint *= box;
    if (!unset_transform(user)) paint *= user;
    if (!box_first) paint *= box;
    paint *= geometry;
    return paint;
}

} // namespace dorlin
