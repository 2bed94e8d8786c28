/*
 * Keeps the rows of elements and an index from each name to its lowest row. append and rename keep
 * that index in step with the rows, so find needs no scan. place gives a row ownership of its
 * element and release takes it back; the destructor deletes what rows still own.
 */
#include "document/element_table.hpp"

#include "document/elements/structure/element.hpp"

#include <cstring>

namespace dorlin {

element_table::~element_table()
{
    for (unsigned i = 0; i < entries_.size(); ++i) {
        element_entry& e = entries_[i];
        if (e.owned) delete e.item;
        e.item = nullptr;
        e.owned = false;
    }
}

int element_table::append(const char* name)
{
    element_entry e;
    std::memset(&e, 0, sizeof e);
    std::size_t length = name ? std::strlen(name) : 0;
    // 63 characters and the terminator fill the 64 bytes; a longer name is not copied, and the
    // zeroed row stays anonymous.
    if (length < element_entry::name_capacity) std::memcpy(e.name, name ? name : "", length + 1);
    entries_.add(e);
    int index = int(entries_.size()) - 1;
    index_name(index);
    return index;
}

void element_table::index_name(int index)
{
    // emplace leaves an existing entry alone, so the lowest row keeps the name. Anonymous rows
    // share the entry for the empty name.
    first_of_name_.emplace(entries_[unsigned(index)].name, index);
}

int element_table::find(const char* name) const
{
    auto it = first_of_name_.find(name);
    return it == first_of_name_.end() ? -1 : it->second;
}

void element_table::rename(int index, const char* name)
{
    element_entry* e = entry(index);
    std::size_t length = std::strlen(name);
    if (!e || length == 0 || length >= element_entry::name_capacity) return;
    auto it = first_of_name_.find(e->name);
    if (it != first_of_name_.end() && it->second == index) {
        // The old name now first names a later row, if any.
        first_of_name_.erase(it);
        // With rows 2 and 5 both named "a", renaming 2 makes "a" lead to 5. Earlier rows can't
        // match, or the index would hold one of them.
        for (unsigned i = unsigned(index) + 1; i < entries_.size(); ++i) {
            if (std::strcmp(entries_[i].name, e->name) == 0) {
                first_of_name_.emplace(e->name, int(i));
                break;
            }
        }
    }
    std::memcpy(e->name, name, length + 1);
    auto found = first_of_name_.find(e->name);
    if (found == first_of_name_.end()) first_of_name_.emplace(e->name, index);
    else if (found->second > index) found->second = index;
}

void element_table::place(int index, element* item)
{
    element_entry* e = entry(index);
    if (!e) return;
    // Placing the same element again must not destroy it.
    if (e->owned && e->item != item) delete e->item;
    e->item = item;
    e->owned = item != nullptr;
}

element* element_table::release(int index)
{
    element_entry* e = entry(index);
    if (!e) return nullptr;
    element* item = e->item;
    e->item = nullptr;
    e->owned = false;
    return item;
}

} // namespace dorlin
