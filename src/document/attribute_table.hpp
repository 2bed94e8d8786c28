// The document-wide list of presentation attribute entries. Elements do not
// store presentation attributes themselves: each owns one contiguous run of
// entries here, appended while its attributes are read.
#pragma once

#include <agg_array.h>

#include <cstdint>

namespace dorlin {

// One (slot, value) pair. The value is, by slot, a bool in the low byte, an
// int code, a float's bit pattern, a packed_argb colour or an element-table
// index.
struct attribute_entry {
    int slot;
    std::uint32_t value;
};

// Append-only: entries are never removed or reordered, so an element's run
// of indices stays valid for the document's life.
class attribute_table {
public:
    static constexpr unsigned block_shift = 6; // 64 entries per block

    attribute_table() : entries_(64) {}
    attribute_table(const attribute_table&) = delete;
    attribute_table& operator=(const attribute_table&) = delete;

    // Returns the new entry's index.
    int add(int slot, std::uint32_t value)
    {
        entries_.add(attribute_entry{slot, value});
        return int(entries_.size()) - 1;
    }

    unsigned size() const { return entries_.size(); }

    // Null for an index outside the table.
    attribute_entry* at(int index)
    {
        return index >= 0 && unsigned(index) < entries_.size() ? &entries_[unsigned(index)] : nullptr;
    }
    const attribute_entry* at(int index) const
    {
        return index >= 0 && unsigned(index) < entries_.size() ? &entries_[unsigned(index)] : nullptr;
    }

    // The last entry of `slot` among indices first .. last (an element's
    // own run), null when there is none.
    const attribute_entry* last_of(int slot, int first, int last) const
    {
        for (int i = last; first >= 0 && i >= first; --i)
            if (const attribute_entry* entry = at(i); entry && entry->slot == slot) return entry;
        return nullptr;
    }

private:
    agg::pod_bvector<attribute_entry, block_shift> entries_;
};

} // namespace dorlin
