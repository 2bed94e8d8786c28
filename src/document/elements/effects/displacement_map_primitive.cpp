/*
 * Stores the scale and the two channel choices of a displacement map. The second input is tried
 * first and unknown names go to the base class.
 */
#include "document/elements/effects/displacement_map_primitive.hpp"

#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

// Scales past any buffer are as good as infinite.
constexpr double max_scale = 1e8;

// Another letter, or a lower-case one, leaves the channel as it was, which is alpha by default.
void read_channel(const char* value, int& channel)
{
    static const char* const names[4] = {"R", "G", "B", "A"};
    for (int k = 0; k < 4; ++k)
        if (std::strcmp(value, names[k]) == 0) channel = k;
}

} // namespace

void fe_displacement_map::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (read_second_input(name, value)) return;
    if (std::strcmp(name, "scale") == 0) {
        const double s = to_number(value);
        // An infinite scale becomes 0 rather than the limit; a finite 1e9 is cut to 1e8.
        scale_ = std::isfinite(s) ? std::clamp(s, -max_scale, max_scale) : 0.0;
    } else if (std::strcmp(name, "xChannelSelector") == 0) {
        read_channel(value, x_channel_);
    } else if (std::strcmp(name, "yChannelSelector") == 0) {
        read_channel(value, y_channel_);
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

} // namespace dorlin
