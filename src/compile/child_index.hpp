// A bounding-volume hierarchy over the children of one node, in the node's
// own space: a tile asks for the children whose boxes meet its region and
// gets their positions in document order, so a group of a hundred thousand
// shapes costs a tile what the few it shows cost.
#pragma once

#include "base/path_extent.hpp"

#include <cstdint>
#include <vector>

namespace dorlin {

class child_index {
public:
    // Leaves hold at most this many children.
    static constexpr std::uint32_t leaf_size = 8;
    // Nodes with fewer children are scanned in order instead.
    static constexpr std::uint32_t min_children = 32;

    // `boxes[k]` is child k's box; an unbounded child (`bounded[k]` false)
    // is returned by every query, a bounded one with an empty box by none.
    child_index(const std::vector<path_box>& boxes, const std::vector<bool>& bounded);

    // Positions of the children that may reach `region`, ascending.
    void query(const path_box& region, std::vector<std::uint32_t>& out) const;

private:
    struct node {
        path_box box;
        std::uint32_t first = 0; // into order_, for a leaf
        std::uint32_t count = 0; // 0 for an inner node
        std::uint32_t left = 0;
        std::uint32_t right = 0;
    };

    std::uint32_t build(const std::vector<path_box>& boxes, std::uint32_t first, std::uint32_t count);

    std::vector<node> nodes_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> always_;
};

} // namespace dorlin
