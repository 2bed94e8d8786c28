// The effect an element's "filter" list of filter functions makes: one
// element per run of functions, made by the element whose property it is.
// Its region is what the element draws, grown as far as its blurs and
// shadows reach; the compile makes each function into the steps it
// stands for, all in sRGB.
#pragma once

#include "document/elements/effects/filter_element.hpp"
#include "syntax/filter_function_reader.hpp"

#include <vector>

namespace dorlin {

class filter_function_element : public filter_element {
public:
    filter_function_element(element* owner, int depth, std::vector<filter_function> functions)
        : filter_element(owner, depth), functions_(std::move(functions))
    {
        set_region_units(effect_units::object_bounding_box);
    }

    // Prepare settles the colour of each shadow that takes the element's
    // "color", then resolves as any filter.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "filter"; }
    element_kind kind() const override { return element_kind::filter_functions; }
    bool region_is_drawing() const override { return true; }

    const std::vector<filter_function>& functions() const { return functions_; }

private:
    std::vector<filter_function> functions_;
};

class loader_services;

// The effect rows a filter list makes for `owner`, first applied first:
// one filter_function_element for each run of functions, and for each
// reference a filter element that borrows all of the filter it names, so
// that the same filter twice in a list is two places in a chain.
std::vector<int> make_filter_rows(loader_services& loader, element& owner, const std::vector<filter_function>& list);

} // namespace dorlin
