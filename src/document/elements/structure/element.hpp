// Base of every document element. The document has no child lists: each
// element sits in one row of the element table, rows are registered in
// document order, and an element's subtree is the run of rows after its own
// up to its last index. Parents walk that run and let each child say where
// its own subtree ends.
#pragma once

#include "document/elements/structure/element_kind.hpp"

#include <vector>

namespace dorlin {

class loader_services;
class visit_context;

class element {
public:
    element(element* parent, int depth) : parent_(parent), depth_(depth) {}
    element(const element&) = delete;
    element& operator=(const element&) = delete;

    // "id" registers the element in the table; other names are ignored.
    virtual void set_attribute(loader_services& loader, const char* name, const char* value);
    // Text is not null-terminated; Expat may split one run into several calls.
    virtual void character_data(loader_services& loader, const char* text, int length);
    // The end tag was read: the subtree ends at the table's last row.
    virtual void end_element(loader_services& loader);
    virtual ~element() = default;
    // Returns the row at which the caller's walk continues, normally the
    // one after this element's subtree.
    virtual unsigned visit(visit_context& context);
    // The element's tag, for messages and traces.
    virtual const char* name() const = 0;
    // The kind by which references and the compile test what they point at.
    virtual element_kind kind() const { return element_kind::other; }
    bool is_a(element_kind k) const { return kind() == k; }
    // Whether the element's class is of that family.
    bool is_a(element_family family) const { return in_family(family); }
    // Whether its reference ("href", "xlink:href") is handed over whole: a
    // picture's file path or data. References to elements are cut to the
    // characters an id can have (element_entry::name_capacity).
    virtual bool reads_whole_reference() const { return false; }

    // Visits the children in row order; below the find-tables mode only.
    unsigned visit_children(visit_context& context);
    // Visits every ancestor from the root down, then this element; only in
    // the find-tables and resolve modes.
    void visit_ancestors(visit_context& context);

    // Text by which a reference can match the element; the row's name
    // unless the element is keyed by its content.
    const char* key() const { return key_; }
    void set_key(const char* key) { key_ = key; }

    // The element's own run of attribute entries, -1 when it has none.
    int first_attribute() const { return first_attribute_; }
    int last_attribute() const { return last_attribute_; }
    void set_attribute_run(int first, int last)
    {
        first_attribute_ = first;
        last_attribute_ = last;
    }

    int index() const { return index_; }
    void set_index(int index) { index_ = index; }

    // Set only for an element that took over a row created earlier by a
    // forward reference: the row of the proxy that stands at its place in
    // document order.
    int document_position() const { return document_position_; }
    void set_document_position(int position) { document_position_ = position; }
    bool has_document_position() const { return document_position_ != -1; }

    int last_index() const { return last_index_; }
    void set_last_index(int index) { last_index_ = index; }

    element* parent() const { return parent_; }
    int depth() const { return depth_; }
    int end_count() const { return end_count_; }

    // The row where the element stands in document order.
    int place() const { return has_document_position() ? document_position_ : index_; }
    // Number of rows in the subtree after the element's own.
    int subtree_span() const { return index_ == -1 ? 0 : last_index_ - place(); }
    // First child row, or -1 when there are no children.
    int first_child_index() const { return subtree_span() > 0 ? place() + 1 : -1; }

    // Set while a walk that follows references is inside this element, so
    // that a reference back into it is not followed again.
    bool on_walk() const { return on_walk_; }
    void set_on_walk(bool on) { on_walk_ = on; }

protected:
    // Each family's base answers for its own and asks its base for the rest.
    virtual bool in_family(element_family) const { return false; }

    // Visits the rows of the subtree in order, each child once, skipping
    // rows whose element stands elsewhere in document order.
    unsigned walk_subtree(visit_context& context);

private:
    const char* key_ = nullptr;
    int first_attribute_ = -1;
    int last_attribute_ = -1;
    int index_ = -1;
    int document_position_ = -1;
    int last_index_ = -1;
    element* parent_;
    int depth_;
    int end_count_ = 0;
    bool on_walk_ = false;
};

// `e` as the class of that kind or family when it is of it, else null.
template <class T, class Kind, class E>
T* kind_cast(E* e, Kind kind)
{
    return e && e->is_a(kind) ? static_cast<T*>(e) : nullptr;
}

// Marks an element as being on the walk for the guard's lifetime.
class walk_guard {
public:
    explicit walk_guard(element& e) : element_(e) { element_.set_on_walk(true); }
    ~walk_guard() { element_.set_on_walk(false); }
    walk_guard(const walk_guard&) = delete;
    walk_guard& operator=(const walk_guard&) = delete;

private:
    element& element_;
};

// Marks an element and its ancestors as on the walk for the guard's
// lifetime; those already marked by a walk further up stay marked.
class ancestry_guard {
public:
    explicit ancestry_guard(element* e)
    {
        for (; e; e = e->parent()) {
            if (e->on_walk()) continue;
            e->set_on_walk(true);
            marked_.push_back(e);
        }
    }
    ~ancestry_guard()
    {
        for (element* e : marked_) e->set_on_walk(false);
    }
    ancestry_guard(const ancestry_guard&) = delete;
    ancestry_guard& operator=(const ancestry_guard&) = delete;

private:
    std::vector<element*> marked_;
};

} // namespace dorlin
