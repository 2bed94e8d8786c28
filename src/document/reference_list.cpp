/*
 * Answers lookups by text from maps of list positions, without scanning the list. Each map keeps
 * the lowest position for a text, so the first row wins when texts repeat. The maps hold copies of
 * names and keys, so a change in the table shows here only after placed, rekey or renamed is
 * called.
 */
#include "document/reference_list.hpp"

#include "document/element_table.hpp"
#include "document/elements/structure/element.hpp"

#include <cstring>

namespace dorlin {

namespace {

// An element keyed by text other than its row's name.
bool has_own_key(const element_entry& row)
{
    return row.item && row.item->key() && row.item->key() != row.name && std::strcmp(row.item->key(), row.name) != 0;
}

} // namespace

void reference_list::note_key(unsigned position, const element_table& table)
{
    const element_entry* row = table.entry(int(indices_[position]));
    if (!row || !has_own_key(*row)) return;
    auto [it, added] = first_of_key_.emplace(row->item->key(), position);
    // Keys can arrive out of list order: if position 5 noted a key first and position 2 receives
    // the same one later, the entry moves to 2.
    if (!added && position < it->second) it->second = position;
}

void reference_list::add(int index, const element_table& table)
{
    unsigned position = indices_.size();
    indices_.add(std::int32_t(index));
    positions_.emplace(index, position);
    if (const element_entry* row = table.entry(index)) first_of_name_.emplace(row->name, position);
    note_key(position, table);
}

void reference_list::placed(int index, const element_table& table)
{
    auto it = positions_.find(index);
    if (it != positions_.end()) note_key(it->second, table);
}

void reference_list::rekey(int index, const element_table& table)
{
    if (!contains(index)) return;
    // A key may have changed: the keys are read again.
    first_of_key_.clear();
    // The old key isn't known here and other rows may share it, so no single entry could be
    // dropped instead.
    for (unsigned p = 0; p < indices_.size(); ++p) note_key(p, table);
}

int reference_list::find_by_name(const char* text) const
{
    auto it = first_of_name_.find(text);
    return it == first_of_name_.end() ? -1 : int(indices_[it->second]);
}

int reference_list::find(const char* text) const
{
    auto name = first_of_name_.find(text);
    auto key = first_of_key_.find(text);
    // The size stands for "not found". With the name at position 7 and the key at 3, the row at 3
    // is returned.
    unsigned best = indices_.size();
    if (name != first_of_name_.end()) best = name->second;
    if (key != first_of_key_.end() && key->second < best) best = key->second;
    return best < indices_.size() ? int(indices_[best]) : -1;
}

void reference_list::renamed(const element_table& table)
{
    first_of_name_.clear();
    for (unsigned p = 0; p < indices_.size(); ++p) {
        if (const element_entry* row = table.entry(int(indices_[p]))) first_of_name_.emplace(row->name, p);
    }
}

} // namespace dorlin
