/*
 * Sorts children into unbounded ones, kept in a plain list, and bounded ones with a box, kept in a
 * binary tree. Building reorders the position list in place, so that a leaf is one contiguous run
 * of it. A query starts from the unbounded list, walks the tree from node 0 and sorts at the end,
 * because the tree doesn't follow document order.
 */
#include "compile/child_index.hpp"

#include <algorithm>

namespace dorlin {

child_index::child_index(const std::vector<path_box>& boxes, const std::vector<bool>& bounded)
{
    for (std::uint32_t k = 0; k < boxes.size(); ++k) {
        if (!bounded[k]) always_.push_back(k);
        else if (!boxes[k].empty()) order_.push_back(k);
    }
    if (!order_.empty()) {
        nodes_.reserve(2 * order_.size() / leaf_size + 2);
        build(boxes, 0, std::uint32_t(order_.size()));
    }
}

std::uint32_t child_index::build(const std::vector<path_box>& boxes, std::uint32_t first, std::uint32_t count)
{
    // Kept as an index, since the recursive calls below append to nodes_ and may move its storage.
    const std::uint32_t at = std::uint32_t(nodes_.size());
    nodes_.push_back(node{});
    path_box box;
    for (std::uint32_t k = first; k < first + count; ++k) box = united(box, boxes[order_[k]]);
    nodes_[at].box = box;
    if (count <= leaf_size) {
        nodes_[at].first = first;
        nodes_[at].count = count;
        return at;
    }
    // Split at the median centre along the longer side.
    const bool along_x = box.x2 - box.x1 >= box.y2 - box.y1;
    // Twice the centre, which orders the same without halving.
    auto centre = [&](std::uint32_t k) {
        const path_box& b = boxes[k];
        return along_x ? b.x1 + b.x2 : b.y1 + b.y2;
    };
    // Splitting by count ends even when all centres coincide: 9 children become leaves of 4 and 5.
    const std::uint32_t half = count / 2;
    std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                     [&](std::uint32_t a, std::uint32_t b) { return centre(a) < centre(b); });
    const std::uint32_t left = build(boxes, first, half);
    const std::uint32_t right = build(boxes, first + half, count - half);
    nodes_[at].left = left;
    nodes_[at].right = right;
    return at;
}

void child_index::query(const path_box& region, std::vector<std::uint32_t>& out) const
{
    out.assign(always_.begin(), always_.end());
    if (!nodes_.empty()) {
        std::uint32_t stack[64];
        int depth = 0;
        stack[depth++] = 0;
        while (depth > 0) {
            const node& n = nodes_[stack[--depth]];
            if (!n.box.intersects(region)) continue;
            if (n.count > 0) {
                // A leaf is taken whole, so children whose own boxes miss the region can be
                // included.
                out.insert(out.end(), order_.begin() + n.first, order_.begin() + n.first + n.count);
                continue;
            }
            // A median split halves the count at each level: 64 levels hold
            // any vector that fits in memory.
            stack[depth++] = n.right;
            stack[depth++] = n.left;
        }
    }
    std::sort(out.begin(), out.end());
}

} // namespace dorlin
