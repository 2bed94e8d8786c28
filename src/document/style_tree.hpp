// The XML structure of one file as style sheets see it: every start tag,
// known to the engine or not, with its tag, attributes as written, parent
// and previous sibling. Selectors are matched over it once the file is
// read, so sheets may follow the elements they style.
#pragma once

#include "syntax/css_selector.hpp"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace dorlin {

struct style_node {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    int parent = -1;
    int previous_sibling = -1;
    int last_child = -1;

    // The value of an attribute as written, or null.
    const std::string* attribute(const std::string& name) const;
};

class style_tree {
public:
    // Opens a node under the innermost open one; returns its index.
    int open(const char* tag, const char** attributes);
    void close();
    // The innermost open node, or -1.
    int innermost() const { return open_.empty() ? -1 : open_.back(); }

    const style_node& node(int index) const { return nodes_[std::size_t(index)]; }
    int size() const { return int(nodes_.size()); }

    bool matches(const css_selector& selector, int node) const;

private:
    bool matches_compound(const css_compound& compound, int node) const;
    // Whether compounds [0, last] match with the last one on `node`. The
    // pairs (last, node) already found not to match are noted, so that long
    // chains of descendant or sibling combinators never try one ancestor
    // twice for the same part: matching stays linear in the selector's
    // length times the tree's depth.
    bool matches_from(const css_selector& selector, int last, int node,
                      std::unordered_set<std::uint64_t>* failed) const;
    // The rest of the selector, left of `last`, through its combinator.
    bool matches_rest(const css_selector& selector, int last, int node,
                      std::unordered_set<std::uint64_t>* failed) const;

    std::vector<style_node> nodes_;
    std::vector<int> open_;
};

} // namespace dorlin
