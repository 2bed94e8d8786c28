// "feMerge": its feMergeNode inputs laid over one another in order, the
// first at the bottom.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

#include <string>
#include <vector>

namespace dorlin {

class fe_merge : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    const char* name() const override { return "feMerge"; }
    element_kind kind() const override { return element_kind::fe_merge; }
    int input_count() const override { return int(nodes_.size()); }
    const char* input_name(int k) const override { return nodes_[std::size_t(k)].c_str(); }

    // Called by each feMergeNode child when it is read.
    void add_node(const char* input) { nodes_.emplace_back(input); }

private:
    std::vector<std::string> nodes_;
};

// "feMergeNode": one input of the merge it is in; nothing of its own.
class fe_merge_node : public element {
public:
    using element::element;
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void end_element(loader_services& loader) override;
    const char* name() const override { return "feMergeNode"; }
    element_kind kind() const override { return element_kind::fe_merge_node; }

private:
    std::string input_;
};

} // namespace dorlin
