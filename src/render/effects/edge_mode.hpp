// Where a step that reads neighbours finds a pixel past the edges of the
// filter region, by the edge mode.
#pragma once

#include "base/effect_values.hpp"

namespace dorlin {

// The position v stands for along an edge from `first` to `last`; -1 past
// it when the mode extends with transparent black.
inline int edge_position(edge_mode mode, int v, int first, int last)
{
    if (v >= first && v <= last) return v;
    switch (mode) {
    case edge_mode::none: return -1;
    case edge_mode::duplicate: return v < first ? first : last;
    case edge_mode::wrap: {
        const int n = last - first + 1;
        const int m = (v - first) % n;
        return first + (m < 0 ? m + n : m);
    }
    }
    return -1;
}

} // namespace dorlin
