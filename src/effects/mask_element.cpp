/*
 * A mask is an effect element with a masking step of its own, whose coverage is computed here
 * pixel by pixel.
 */
#include "effects/mask_element.hpp"

#include <agg_color_rgba.h>

#include <cstring>

namespace dorlin {

void mask_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "maskUnits") == 0) read_region_units(value);
    else if (std::strcmp(name, "maskContentUnits") == 0) read_content_units(value);
    else filter_element::set_attribute(loader, name, value);
}

void mask_element::end_element(document_loader& loader)
{
    // Appended before the base class ends the element, while the child list can still grow.
    append_step(loader, new fe_mask(this, depth() + 1));
    filter_element::end_element(loader);
}

namespace {
constexpr unsigned weight_r = 77, weight_g = 150, weight_b = 29; // in 1/256
constexpr unsigned weight_shift = 8;
} // namespace

// The stored channels already carry the alpha, so it counts twice: half-transparent white, 128 in
// all four channels, has luminance 128 and gives 64.
unsigned fe_mask::coverage(const agg::int8u* pixel) const
{
    using order = agg::order_bgra;
    const unsigned a = pixel[order::A];
    if (a == 0) return 0;
    const unsigned luminance =
        (pixel[order::R] * weight_r + pixel[order::G] * weight_g + pixel[order::B] * weight_b) >> weight_shift;
    return (luminance * a) >> 8;
}

} // namespace dorlin
