// The rows that references may name while the document loads: rows that
// were referenced at least once, made by a forward reference or for a
// content key, or registered by an element inside defs. Searched before the
// element table.
#pragma once

#include <agg_array.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace dorlin {

class element_table;

class reference_list {
public:
    reference_list() : indices_(64) {}
    reference_list(const reference_list&) = delete;
    reference_list& operator=(const reference_list&) = delete;

    void add(int index, const element_table& table);
    unsigned size() const { return indices_.size(); }
    int operator[](unsigned position) const { return int(indices_[position]); }
    bool contains(int index) const { return positions_.count(index) != 0; }

    // The first row in list order whose name equals the text, or -1.
    int find_by_name(const char* text) const;
    // The first row in list order whose name, or whose element's key,
    // equals the text, or -1.
    int find(const char* text) const;

    // A listed row received an element keyed by its own content.
    void placed(int index, const element_table& table);
    // The element of a listed row changed its key.
    void rekey(int index, const element_table& table);
    // A listed row's name changed.
    void renamed(const element_table& table);

private:
    void note_key(unsigned position, const element_table& table);

    agg::pod_bvector<std::int32_t, 6> indices_;
    // First list position of each name, and of each listed row.
    std::unordered_map<std::string, unsigned> first_of_name_;
    std::unordered_map<int, unsigned> positions_;
    // First list position of each key that differs from its row's name.
    std::unordered_map<std::string, unsigned> first_of_key_;
};

} // namespace dorlin
