// The spaces of paint servers: a gradient's canonical space, where its
// vector runs from (0, 0) to (gradient_canonical_length, 0), the ways its
// colours go on past the vector's ends (pad holds the end colours, repeat
// starts over, reflect runs back), and the unset transform a server without
// a transform attribute of its own keeps.
#pragma once

#include <agg_trans_affine.h>

#include <cmath>

namespace dorlin {

// The vector's length in canonical space; span generators work in 1/16 of
// it.
constexpr double gradient_canonical_length = 512.0;

enum class spread_method { pad, reflect, repeat };

// A matrix whose six components are all within 1e-14 of 0 is unset.
inline bool unset_transform(const agg::trans_affine& m)
{
    constexpr double unset_epsilon = 1e-14;
    const double c[6] = {m.sx, m.shy, m.shx, m.sy, m.tx, m.ty};
    for (double v : c)
        if (!(std::fabs(v) <= unset_epsilon)) return false;
    return true;
}

} // namespace dorlin
