#include "document/style_tree.hpp"

#include <algorithm>

namespace dorlin {

namespace {

bool has_word(const std::string& list, const std::string& word)
{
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
    case css_attribute_test::prefix: return !w.empty() && v.compare(0, w.size(), w) == 0;
    case css_attribute_test::suffix:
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
    for (const char** a = attributes; a && a[0]; a += 2) n.attributes.emplace_back(a[0], a[1]);
    n.parent = innermost();
    const int index = int(nodes_.size());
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

bool style_tree::matches_from(const css_selector& s, int last, int index,
                              std::unordered_set<std::uint64_t>* failed) const
{
    const css_compound& c = s.compounds[std::size_t(last)];
    if (!matches_compound(c, index)) return false;
    if (last == 0) return true;
    const std::uint64_t key = (std::uint64_t(unsigned(last)) << 32) | unsigned(index);
    if (failed && failed->count(key)) return false;
    const bool found = matches_rest(s, last, index, failed);
    if (!found && failed) failed->insert(key);
    return found;
}

bool style_tree::matches_rest(const css_selector& s, int last, int index,
                              std::unordered_set<std::uint64_t>* failed) const
{
    const css_compound& c = s.compounds[std::size_t(last)];
    const style_node& n = node(index);
    switch (c.combinator) {
    case css_combinator::child: return n.parent != -1 && matches_from(s, last - 1, n.parent, failed);
    case css_combinator::next_sibling:
        return n.previous_sibling != -1 && matches_from(s, last - 1, n.previous_sibling, failed);
    case css_combinator::descendant:
        for (int p = n.parent; p != -1; p = node(p).parent)
            if (matches_from(s, last - 1, p, failed)) return true;
        return false;
    case css_combinator::later_sibling:
        for (int p = n.previous_sibling; p != -1; p = node(p).previous_sibling)
            if (matches_from(s, last - 1, p, failed)) return true;
        return false;
    case css_combinator::none: return false;
    }
    return false;
}

bool style_tree::matches(const css_selector& selector, int index) const
{
    const std::size_t n = selector.compounds.size();
    if (n == 0) return false;
    // Two compounds can't revisit anything; longer chains keep notes.
    if (n < 3) return matches_from(selector, int(n) - 1, index, nullptr);
    std::unordered_set<std::uint64_t> failed;
    return matches_from(selector, int(n) - 1, index, &failed);
}

} // namespace dorlin
