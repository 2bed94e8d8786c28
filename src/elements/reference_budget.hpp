// How many references one walk of the document follows: uses, clip paths,
// masks and filters. References whose targets hold references again
// multiply: a few kilobytes of them nest into billions of drawings. Past
// the budget a reference draws nothing, as one back into the walk does;
// documents drawn by hand or by drawing programs stay far below it.
#pragma once

namespace dorlin::reference_budget {

constexpr int per_walk = 10000;

// Held by the root for one load or one walk: the count starts again.
class walk_scope {
public:
    walk_scope();
    ~walk_scope();
    walk_scope(const walk_scope&) = delete;
    walk_scope& operator=(const walk_scope&) = delete;
};

// Counts one followed reference; false once the walk has followed its
// budget.
bool take();

} // namespace dorlin::reference_budget
