/*
 * Reads the operator and the box radii of the step; other attributes go on to filter_primitive.
 */
#include "document/elements/effects/morphology_primitive.hpp"

#include "document/elements/effects/number_list.hpp"

#include <cstring>
#include <vector>

namespace dorlin {

void fe_morphology::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "operator") == 0) {
        if (std::strcmp(value, "dilate") == 0) dilate_ = true;
        else if (std::strcmp(value, "erode") == 0) dilate_ = false;
    } else if (std::strcmp(name, "radius") == 0) {
        std::vector<double> r;
        if (read_number_list(value, r, 2) && !r.empty()) {
            rx_ = r[0];
            // "3" gives 3 on both axes, "3 1" gives 3 and 1.
            ry_ = r.size() > 1 ? r[1] : r[0];
        } else {
            // An empty, malformed or overlong list clears both radii, even ones read earlier.
            rx_ = ry_ = 0.0;
        }
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

} // namespace dorlin
