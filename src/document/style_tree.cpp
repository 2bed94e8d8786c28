/*
 * Records the nodes of a file in one growing array, linked by index to parent and previous
 * sibling, then matches selectors from right to left. The last compound is tested on the element
 * itself; its combinator then tells where the part before it must match. matches_from and
 * matches_along call each other for this and share the memo. Closing a node only takes it off the
 * open stack, so it can still be matched afterwards.
 */
#include "document/style_tree.hpp"

#include <algorithm>

namespace dorlin {

namespace {

bool has_word(const std::string& list, const std::string& word)
{
    // A list ending in a blank yields an empty last word, which an empty search word would
    // otherwise equal.
    if (word.empty()) return false;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (i < list.size()) {
        while (i < list.size() && blank(list[i])) ++i;
        std::size_t start = i;
        while (i < list.size() && !blank(list[i])) ++i;
        if (list.compare(start, i - start, word) == 0 && i - start == word.size()) return true;
    }
    return false;
}

bool passes(const css_attribute_condition& c, const std::string& v)
{
    const std::string& w = c.value;
    switch (c.test) {
    case css_attribute_test::present: return true;
    case css_attribute_test::equals: return v == w;
    case css_attribute_test::word: return has_word(v, w);
    // An empty value would be a prefix, suffix and substring of everything, so these three tests
    // refuse it.
    case css_attribute_test::prefix: return !w.empty() && v.compare(0, w.size(), w) == 0;
    case css_attribute_test::suffix:
        // The size check comes first, as the subtraction would wrap for a value shorter than the
        // suffix.
        return !w.empty() && v.size() >= w.size() && v.compare(v.size() - w.size(), w.size(), w) == 0;
    case css_attribute_test::contains: return !w.empty() && v.find(w) != std::string::npos;
    }
    return false;
}

} // namespace

const std::string* style_node::attribute(const std::string& name) const
{
    for (const auto& a : attributes)
        if (a.first == name) return &a.second;
    return nullptr;
}

int style_tree::open(const char* tag, const char** attributes)
{
    style_node n;
    n.tag = tag;
    // Names and values alternate up to a null name; a null array means no attributes.
    for (const char** a = attributes; a && a[0]; a += 2) n.attributes.emplace_back(a[0], a[1]);
    n.parent = innermost();
    const int index = int(nodes_.size());
    // The parent's last child becomes this node's previous sibling, then this node takes its
    // place. After children a, b and c, c points to b and b to a. Nodes without a parent get no
    // sibling links.
    if (n.parent != -1) {
        n.previous_sibling = nodes_[std::size_t(n.parent)].last_child;
        nodes_[std::size_t(n.parent)].last_child = index;
    }
    nodes_.push_back(std::move(n));
    open_.push_back(index);
    return index;
}

void style_tree::close()
{
    if (!open_.empty()) open_.pop_back();
}

bool style_tree::matches_compound(const css_compound& c, int index) const
{
    const style_node& n = node(index);
    if (!c.tag.empty() && c.tag != n.tag) return false;
    // A node without a parent passes too, having no previous sibling.
    if (c.first_child && n.previous_sibling != -1) return false;
    for (const std::string& id : c.ids) {
        const std::string* v = n.attribute("id");
        if (!v || *v != id) return false;
    }
    if (!c.classes.empty()) {
        const std::string* v = n.attribute("class");
        if (!v) return false;
        for (const std::string& name : c.classes)
            if (!has_word(*v, name)) return false;
    }
    for (const css_attribute_condition& a : c.attributes) {
        const std::string* v = n.attribute(a.name);
        if (!v || !passes(a, *v)) return false;
    }
    return true;
}

bool style_tree::matches_from(const css_selector& s, int number, int last, int index, memo& notes) const
{
    // A part's combinator joins it to the part on its left. In "g > a b", part 2 (b) holds the
    // descendant step and part 1 (a) the child step, while part 0 ends the search.
    const css_compound& c = s.compounds[std::size_t(last)];
    if (!matches_compound(c, index)) return false;
    if (last == 0) return true;
    // Two parts never revisit a node for the same part: no notes needed.
    const bool noted = s.compounds.size() >= 3;
    const memo::key key{number, last, index, at_node};
    if (noted)
        if (auto it = notes.known.find(key); it != notes.known.end()) return it->second;
    const style_node& n = node(index);
    bool found = false;
    switch (c.combinator) {
    case css_combinator::child: found = n.parent != -1 && matches_from(s, number, last - 1, n.parent, notes); break;
    case css_combinator::next_sibling:
        found = n.previous_sibling != -1 && matches_from(s, number, last - 1, n.previous_sibling, notes);
        break;
    case css_combinator::descendant: found = matches_along(s, number, last - 1, n.parent, above, notes); break;
    case css_combinator::later_sibling:
        found = matches_along(s, number, last - 1, n.previous_sibling, before, notes);
        break;
    case css_combinator::none: break;
    }
    // Looked up anew by key, since the recursion may have added to the map in the meantime.
    if (noted) notes.known[key] = found;
    return found;
}

bool style_tree::matches_along(const css_selector& s, int number, int part, int start, int kind, memo& notes) const
{
    // Both walks only go towards the start of the file, to nodes with smaller indexes, so they end
    // at -1.
    auto step = [&](int p) { return kind == above ? node(p).parent : node(p).previous_sibling; };
    // Walks until a node answers; every node passed on the way shares the
    // answer, so no walk passes a node twice for the same part. The first
    // few steps go without notes: most walks end there, and noting them
    // would cost more than walking them again.
    constexpr int unnoted_steps = 16;
    int p = start;
    for (int i = 0; i < unnoted_steps && p != -1; ++i, p = step(p))
        if (matches_from(s, number, part, p, notes)) return true;
    std::vector<int> passed;
    bool found = false;
    // With 20 ancestors and no match, the first 16 are tested without a walk note and the last 4
    // are noted as false.
    for (; p != -1; p = step(p)) {
        if (auto it = notes.known.find({number, part, p, kind}); it != notes.known.end()) {
            found = it->second;
            break;
        }
        passed.push_back(p);
        if (matches_from(s, number, part, p, notes)) {
            found = true;
            break;
        }
    }
    for (int p : passed) notes.known[{number, part, p, kind}] = found;
    return found;
}

bool style_tree::matches(const css_selector& selector, int selector_number, int index, memo& notes) const
{
    // A selector without parts matches nothing; going on would start at part -1.
    if (selector.compounds.empty()) return false;
    return matches_from(selector, selector_number, int(selector.compounds.size()) - 1, index, notes);
}

} // namespace dorlin
