/*
 * Bounds how much a walk may follow, with counters kept in the element table that the visit
 * context leads to. walk_scope clears two of them at both ends of a walk, and nested_reference
 * charges the budget through take itself, then shifts the depth offset until it is destroyed.
 */
#include "document/reference_budget.hpp"

#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "document/elements/structure/element.hpp"
#include "document/visit_context.hpp"

namespace dorlin::reference_budget {

walk_scope::walk_scope(element_table& table) : table_(table) { restart(); }
walk_scope::~walk_scope() { restart(); }

void walk_scope::restart()
{
    table_.counters().references_followed = 0;
    table_.counters().patterned_decoration = 0.0;
}

bool take(const visit_context& context)
{
    element_table* table = context.elements();
    if (!table) return true;
    int& followed = table->counters().references_followed;
    if (followed >= per_walk) return false;
    ++followed;
    return true;
}

namespace {

constexpr int max_nesting = 2 * document_loader::max_depth;

} // namespace

nested_reference::nested_reference(const visit_context& context, const element& from, const element& to)
{
    element_table* table = context.elements();
    if (!table) return;
    int& offset = table->counters().reference_depth_offset;
    const int depth_here = offset + from.depth();
    // Depth is tested first, so a reference refused for its depth costs no budget.
    if (depth_here >= max_nesting || !take(context)) return;
    offset_ = &offset;
    saved_ = offset;
    // With offset 0, `from` at depth 5 and `to` at depth 2, the offset becomes 4, so `to` counts
    // as 4 + 2 = 6.
    offset = depth_here + 1 - to.depth();
}

nested_reference::~nested_reference()
{
    if (offset_) *offset_ = saved_;
}

} // namespace dorlin::reference_budget
