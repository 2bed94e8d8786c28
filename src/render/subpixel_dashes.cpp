/*
 * Replaces very fine dashes by one opacity, the covered share of a period.
 */
#include "render/subpixel_dashes.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {

std::optional<double> subpixel_dash_coverage(const dash_pattern& dashes, double width, bool capped,
                                             double device_scale)
{
    const double period = dashes.period();
    // Negated so that a NaN product also answers nothing.
    if (!dashes.usable_for(0.0) || !(period * std::fabs(device_scale) < finest_dash_period)) return std::nullopt;
    const double cap_length = capped ? std::fabs(width) : 0.0;
    double covered = 0.0;
    for (unsigned i = 0; i + 1 < dashes.size(); i += 2) covered += dashes.value(i) + cap_length;
    // Long caps can exceed the period: 4 covered over 2 gives 2, cut to 1.
    return std::clamp(covered / period, 0.0, 1.0);
}

} // namespace dorlin
