#include "document/elements/effects/filter_function_element.hpp"

#include "document/colour_property.hpp"
#include "document/visit_context.hpp"

namespace dorlin {

unsigned filter_function_element::visit(visit_context& context)
{
    if (context.mode() == visit_mode::prepare && !ready() && context.attributes()) {
        for (filter_function& f : functions_) {
            if (f.kind != filter_function_kind::drop_shadow || !f.current_colour) continue;
            // The element this one was made for is its parent.
            f.colour = colour_in_force(this, *context.attributes());
            f.current_colour = false;
        }
    }
    return filter_element::visit(context);
}

} // namespace dorlin
