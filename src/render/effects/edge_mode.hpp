// How a step that reads neighbours (a convolution, a blur) extends its
// input past the edges of the filter region: with transparent black, with
// the edge pixels, or with the pixels of the opposite side.
#pragma once

#include <cstring>

namespace dorlin {

enum class edge_mode { none, duplicate, wrap };

// The mode a keyword names; false for an unknown word.
inline bool read_edge_mode(const char* word, edge_mode& mode)
{
    if (std::strcmp(word, "none") == 0) mode = edge_mode::none;
    else if (std::strcmp(word, "duplicate") == 0) mode = edge_mode::duplicate;
    else if (std::strcmp(word, "wrap") == 0) mode = edge_mode::wrap;
    else return false;
    return true;
}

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
