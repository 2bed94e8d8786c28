#include "document/reference_list.hpp"

#include "document/element_table.hpp"
#include "elements/element.hpp"

#include <cstring>

namespace dorlin {

namespace {

// An element keyed by its own content rather than by its row's name.
bool has_own_key(const element_entry& row)
{
    return row.item && row.item->key() && row.item->key() != row.name;
}

} // namespace

void reference_list::add(int index, const element_table& table)
{
    unsigned position = indices_.size();
    indices_.add(std::int32_t(index));
    positions_.emplace(index, position);
    if (const element_entry* row = table.entry(index)) {
        first_of_name_.emplace(row->name, position);
        if (has_own_key(*row)) keyed_.push_back(position);
    }
}

void reference_list::keyed(int index, const element_table& table)
{
    auto it = positions_.find(index);
    const element_entry* row = table.entry(index);
    if (it == positions_.end() || !row || !has_own_key(*row)) return;
    for (unsigned p : keyed_)
        if (p == it->second) return;
    keyed_.push_back(it->second);
}

int reference_list::find_by_name(const char* text) const
{
    auto it = first_of_name_.find(text);
    return it == first_of_name_.end() ? -1 : int(indices_[it->second]);
}

int reference_list::find(const char* text, const element_table& table) const
{
    auto it = first_of_name_.find(text);
    unsigned best = it == first_of_name_.end() ? indices_.size() : it->second;
    for (unsigned p : keyed_) {
        if (p >= best) continue;
        const element* e = table.at(int(indices_[p]));
        if (e && e->key() && std::strcmp(e->key(), text) == 0) best = p;
    }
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
