/*
 * Counts followed references in the element table's counters, so walks through the same table
 * share one count.
 */
#include "elements/reference_budget.hpp"

#include "document/element_table.hpp"
#include "elements/visit_context.hpp"

namespace dorlin::reference_budget {

walk_scope::walk_scope(element_table& table) : table_(table) { table_.counters().references_followed = 0; }
walk_scope::~walk_scope() { table_.counters().references_followed = 0; }

bool take(const visit_context& context)
{
    element_table* table = context.elements();
    if (!table) return true;
    int& followed = table->counters().references_followed;
    // Tested before counting: call 10000 passes, call 10001 fails and the count stays at 10000.
    if (followed >= per_walk) return false;
    ++followed;
    return true;
}

} // namespace dorlin::reference_budget
