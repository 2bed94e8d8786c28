// How many references one walk of the document follows: uses, clip paths,
// masks and filters. References whose targets hold references again
// multiply: a few kilobytes of them nest into billions of drawings. Past
// the budget a reference draws nothing, as one back into the walk does;
// documents drawn by hand or by drawing programs stay far below it.
//
// The count belongs to the document's element table, so that documents
// loaded or compiled on different threads keep counts of their own.
#pragma once

namespace dorlin {
class element;
class element_table;
class visit_context;
} // namespace dorlin

namespace dorlin::reference_budget {

constexpr int per_walk = 10000;

// Held by the root for one load or one walk: the count starts again, and
// so does the walk's count of patterned decoration.
class walk_scope {
public:
    explicit walk_scope(element_table& table);
    ~walk_scope();
    walk_scope(const walk_scope&) = delete;
    walk_scope& operator=(const walk_scope&) = delete;

private:
    void restart();

    element_table& table_;
};

// Counts one followed reference of the walk `context` belongs to; false
// once that walk has followed its budget. A context without a document
// follows nothing, so it has nothing to count.
bool take(const visit_context& context);

// One reference followed from `from` to `to` for the scope's lifetime: the
// walk below `to` counts as nested that deep below `from`, summed over the
// references followed on the way down. A walk nested deeper than twice the
// document's own bound, or past its budget (which this takes from), enters
// nothing, so a long chain of references can't exhaust the stack.
class nested_reference {
public:
    nested_reference(const visit_context& context, const element& from, const element& to);
    ~nested_reference();
    nested_reference(const nested_reference&) = delete;
    nested_reference& operator=(const nested_reference&) = delete;

    bool entered() const { return offset_ != nullptr; }

private:
    int* offset_ = nullptr;
    int saved_ = 0;
};

} // namespace dorlin::reference_budget
