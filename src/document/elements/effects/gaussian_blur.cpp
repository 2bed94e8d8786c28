#include "document/elements/effects/gaussian_blur.hpp"

#include "syntax/effect_keywords.hpp"
#include "syntax/length.hpp"

#include <cstring>

namespace dorlin {

void fe_gaussian_blur::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "stdDeviation") == 0) read_deviations(value, x_deviation_, y_deviation_);
    else if (std::strcmp(name, "edgeMode") == 0) read_edge_mode(value, edges_);
    else filter_primitive::set_attribute(loader, name, value);
}

// Values are separated by commas if there is one, else by spaces; blanks
// inside a value are dropped. While the x deviation is unset (negative)
// every value goes there, so a negative first value is replaced by the
// next one.
void fe_gaussian_blur::read_deviations(const char* value, double& x, double& y)
{
    const char separator = std::strchr(value, ',') ? ',' : ' ';
    char token[64];
    const char* p = value;
    while (*p) {
        p = next_item(p, separator, token, sizeof token);
        const double doubled = 2.0 * to_length(token);
        if (x < 0.0) x = doubled;
        else y = doubled;
    }
    if (x > 0.0 && y < 0.0) y = x;
}

} // namespace dorlin
