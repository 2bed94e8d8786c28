// How elements get their rows and how references become rows, before or
// after the element they name is read.
#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "document/elements/structure/element.hpp"
#include "document/elements/structure/use_element.hpp"
#include "syntax/url_reference.hpp"

#include <cstring>
#include <string>

namespace dorlin {

void document_loader::set_entry(int index, element* e, int position)
{
    element_entry* row = elements_.entry(index);
    if (!row) return;
    elements_.place(index, e);
    if (!e) return;
    if (!e->key()) e->set_key(row->name);
    else references_.placed(index, elements_);
    e->set_index(index);
    if (position != -1) e->set_document_position(position);
    if (e->last_index() == -1) e->set_last_index(index);
}

void document_loader::register_id(element& e, const char* name, bool in_defs, bool make_current)
{
    if (e.index() != -1) {
        std::size_t length = std::strlen(name);
        if (length >= 1 && length < element_entry::name_capacity) {
            elements_.rename(e.index(), name);
            if (references_.contains(e.index())) references_.renamed(elements_);
        }
    } else {
        bool taken = false;
        if (name[0]) {
            int listed = references_.find_by_name(name);
            if (listed != -1 && !elements_.at(listed)) {
                // A reference named this id before its element was read: the
                // element takes over that row, and a placeholder stands at
                // its place in document order.
                int n = elements_.append("");
                set_entry(n, new use_element(e.parent(), e.depth(), listed, false), -1);
                set_entry(listed, &e, n);
            } else {
                // A second element with an id that is already taken keeps an
                // anonymous row; the first keeps the id.
                int named = listed != -1 ? listed : elements_.find(name);
                taken = named != -1 && elements_.at(named);
            }
        }
        if (e.index() == -1) {
            int n = elements_.append(taken ? "" : name);
            if (in_defs) references_.add(n, elements_);
            set_entry(n, &e, -1);
        }
    }
    if (make_current) current_ = &e;
}

void document_loader::key_changed(element& e) { references_.rekey(e.index(), elements_); }

int document_loader::resolve_reference(const char* text)
{
    std::string id;
    if (std::strncmp(text, "url(", 4) == 0) {
        read_url_reference(text, id);
        if (id.size() >= element_entry::name_capacity) id.resize(element_entry::name_capacity - 1);
    } else {
        id = text;
    }
    const char* name = id.c_str();
    if (name[0] == '#') ++name;
    // An empty reference names nothing, not the first anonymous row.
    if (!name[0]) return -1;

    int found = references_.find(name);
    if (found != -1) return found;
    found = elements_.find(name);
    if (found != -1) {
        references_.add(found, elements_);
        return found;
    }
    int n = elements_.append(name);
    references_.add(n, elements_);
    return n;
}

} // namespace dorlin
