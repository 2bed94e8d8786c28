#include "elements/reference_budget.hpp"

namespace dorlin::reference_budget {

namespace {
// Each thread walks its own documents.
thread_local int followed = 0;
} // namespace

walk_scope::walk_scope() { followed = 0; }
walk_scope::~walk_scope() { followed = 0; }

bool take()
{
    if (followed >= per_walk) return false;
    ++followed;
    return true;
}

} // namespace dorlin::reference_budget
