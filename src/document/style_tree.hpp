// The XML structure of one file as style sheets see it: every start tag,
// known to the engine or not, with its tag, attributes as written, parent
// and previous sibling. Selectors are matched over it once the file is
// read, so sheets may follow the elements they style.
#pragma once

#include "syntax/css_selector.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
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

    // Answers already found, kept across elements: whether a part of a
    // selector matches at a node, and whether it matches at some ancestor
    // or earlier sibling of it. With them a selector is decided for every
    // element in time linear in the tree times its number of parts, however
    // its descendant and sibling combinators chain.
    class memo {
    public:
        struct key {
            int selector, part, node, kind;
            bool operator==(const key&) const = default;
        };
        struct key_hash {
            std::size_t operator()(const key& k) const
            {
                std::uint64_t h = std::uint64_t(unsigned(k.selector)) * 0x9E3779B97F4A7C15ull;
                h ^= (std::uint64_t(unsigned(k.part)) << 40) ^ (std::uint64_t(unsigned(k.node)) << 2) ^ unsigned(k.kind);
                return std::size_t(h ^ (h >> 29));
            }
        };
        std::unordered_map<key, bool, key_hash> known;
    };

    // `selector_number` names the selector in the memo.
    bool matches(const css_selector& selector, int selector_number, int node, memo& notes) const;

private:
    enum { at_node, above, before };
    bool matches_compound(const css_compound& compound, int node) const;
    // Whether parts [0, last] match with the last one on `node`.
    bool matches_from(const css_selector& s, int number, int last, int node, memo& notes) const;
    // Whether parts [0, part] match at `start` or a node after it along
    // parents (`above`) or previous siblings (`before`).
    bool matches_along(const css_selector& s, int number, int part, int start, int kind, memo& notes) const;

    std::vector<style_node> nodes_;
    std::vector<int> open_;
};

} // namespace dorlin
