#include "document/elements/effects/mask_element.hpp"

#include <agg_color_rgba.h>

#include <cstring>
#include <memory>

namespace dorlin {

void mask_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "maskUnits") == 0) read_region_units(value);
    else if (std::strcmp(name, "maskContentUnits") == 0) read_content_units(value);
    else if (std::strcmp(name, "mask-type") == 0) {
        // Other words leave the type as it was, as for the units.
        if (std::strcmp(value, "alpha") == 0) alpha_ = true;
        else if (std::strcmp(value, "luminance") == 0) alpha_ = false;
    }
    else filter_element::set_attribute(loader, name, value);
}

void mask_element::end_element(document_loader& loader)
{
    append_step(loader, std::make_unique<fe_mask>(this, depth() + 1, alpha_));
    filter_element::end_element(loader);
}

namespace {
// The luminance weights of sRGB in 1/10000; they add up to exactly 10000,
// so opaque white keeps the element whole.
constexpr unsigned weight_r = 2125, weight_g = 7154, weight_b = 721;
constexpr unsigned weight_scale = 10000;
} // namespace

unsigned fe_mask::coverage(const agg::int8u* pixel) const
{
    using order = agg::order_bgra;
    if (pixel[order::A] == 0) return 0;
    if (alpha_) return pixel[order::A];
    // The channels are stored premultiplied: their luminance already is
    // the colour's luminance times its alpha.
    return (pixel[order::R] * weight_r + pixel[order::G] * weight_g + pixel[order::B] * weight_b +
            weight_scale / 2) / weight_scale;
}

} // namespace dorlin
