/*
 * Builds the effect elements for a list of filter functions and settles their shadow colours.
 * make_filter_rows adopts each element under the owner, ends it, and collects its index in list
 * order. At prepare, visit fills in the colours that depend on the owner before the base class
 * resolves the region.
 */
#include "document/elements/effects/filter_function_element.hpp"

#include "document/colour_property.hpp"
#include "document/loader_services.hpp"
#include "document/visit_context.hpp"

namespace dorlin {

unsigned filter_function_element::visit(visit_context& context)
{
    if (context.mode() == visit_mode::prepare && !ready() && context.attributes()) {
        for (filter_function& f : functions_) {
            if (f.kind != filter_function_kind::drop_shadow || !f.current_colour) continue;
            // The element this one was made for is its parent.
            f.colour = colour_in_force(this, *context.attributes());
            // Clearing the flag keeps the settled colour from being looked up again on a later
            // visit.
            f.current_colour = false;
        }
    }
    return filter_element::visit(context);
}

std::vector<int> make_filter_rows(loader_services& loader, element& owner, const std::vector<filter_function>& list)
{
    std::vector<int> rows;
    // Blur, shadow, reference, blur gives three rows: the run 0 to 2, the reference at 2, the run
    // 3 to 4. A run holds at least one function, so k moves on in every pass.
    for (std::size_t k = 0; k < list.size();) {
        if (list[k].kind == filter_function_kind::reference) {
            // A filter not read yet gets its row now, before the borrowing
            // element's, so that it doesn't fall in that element's subtree.
            loader.resolve_reference(list[k].reference.c_str());
            auto* borrowed = loader.adopt(std::make_unique<filter_element>(&owner, owner.depth() + 1));
            borrowed->set_attribute(loader, "xlink:href", list[k].reference.c_str());
            borrowed->end_element(loader);
            rows.push_back(borrowed->index());
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < list.size() && list[end].kind != filter_function_kind::reference) ++end;
        std::vector<filter_function> run(list.begin() + std::ptrdiff_t(k), list.begin() + std::ptrdiff_t(end));
        auto* made = loader.adopt(std::make_unique<filter_function_element>(&owner, owner.depth() + 1, std::move(run)));
        made->end_element(loader);
        rows.push_back(made->index());
        k = end;
    }
    return rows;
}

} // namespace dorlin
