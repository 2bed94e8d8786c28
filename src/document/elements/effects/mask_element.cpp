#include "document/elements/effects/mask_element.hpp"

#include "document/loader_services.hpp"
#include "syntax/length.hpp"

#include <cstring>
#include <memory>

namespace dorlin {

void mask_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "maskUnits") == 0) read_region_units(value);
    else if (std::strcmp(name, "maskContentUnits") == 0) read_content_units(value);
    else if (std::strcmp(name, "mask-type") == 0) {
        // Other words leave the type as it was, as for the units.
        if (std::strcmp(value, "alpha") == 0) alpha_ = true;
        else if (std::strcmp(value, "luminance") == 0) alpha_ = false;
    }
    else if (std::strcmp(name, "mask") == 0) mask_ = loader.resolve_reference(value);
    else filter_element::set_attribute(loader, name, value);
}

void mask_element::end_element(loader_services& loader)
{
    // Percentages in user space are of the viewport of each element the
    // mask applies to; the one around the mask stands in elsewhere.
    const length_basis around = loader.length_basis_for(*this);
    set_viewport(around.viewport_width, around.viewport_height);
    append_step(loader, std::make_unique<fe_mask>(this, depth() + 1, alpha_));
    filter_element::end_element(loader);
}

} // namespace dorlin
