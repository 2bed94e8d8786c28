// The document's rows: every element, every id and every reference meet
// here. An element's index is its row; elements refer to each other by
// index, never by pointer. Rows are only appended.
#pragma once

#include <agg_array.h>

#include <string>
#include <unordered_map>

namespace dorlin {

class element;

// What the recursive walks over one document count as they go: references
// followed, how much deeper than their own depth the elements being walked
// stand through references, how long the chain of paint servers being
// prepared is, and how long the decoration lines drawn in a pattern of
// pieces (dots, dashes, waves) are in all, in their thicknesses. One
// document is walked by one thread at a time.
struct walk_counters {
    int references_followed = 0;
    double patterned_decoration = 0.0;
    int reference_depth_offset = 0;
    int server_chain_length = 0;
};

struct element_entry {
    // The id limit of the document: a row's name, and so an id or a
    // reference, has at most 63 characters.
    static constexpr int name_capacity = 64;

    char name[name_capacity]; // empty for anonymous rows
    bool owned;               // the row destroys its element
    element* item;            // null until an element is placed
};

class element_table {
public:
    static constexpr unsigned block_shift = 6; // 64 rows per block

    element_table() : entries_(64) {}
    element_table(const element_table&) = delete;
    element_table& operator=(const element_table&) = delete;
    // Destroys every owned element.
    ~element_table();

    // Appends an empty row; a name too long for name_capacity gives an
    // anonymous row. Returns its index.
    int append(const char* name);

    unsigned size() const { return entries_.size(); }

    // Null for an index outside the table.
    element_entry* entry(int index)
    {
        return index >= 0 && unsigned(index) < entries_.size() ? &entries_[unsigned(index)] : nullptr;
    }
    const element_entry* entry(int index) const
    {
        return index >= 0 && unsigned(index) < entries_.size() ? &entries_[unsigned(index)] : nullptr;
    }
    // The element of a row, or null.
    element* at(int index) const
    {
        const element_entry* e = entry(index);
        return e ? e->item : nullptr;
    }

    // The first row of that name in index order, or -1.
    int find(const char* name) const;

    // Replaces a row's name (1 to name_capacity - 1 characters).
    void rename(int index, const char* name);

    // Stores an element in a row, destroying the one that was there; the row
    // owns a non-null element. Leaves the element's own fields alone.
    void place(int index, element* item);

    // Takes the element out of its row without destroying it.
    element* release(int index);

    dorlin::walk_counters& counters() { return counters_; }

private:
    void index_name(int index);

    dorlin::walk_counters counters_;
    agg::pod_bvector<element_entry, block_shift> entries_;
    // First row of each name, so that lookups stay constant-time in large
    // documents.
    std::unordered_map<std::string, int> first_of_name_;
};

} // namespace dorlin
