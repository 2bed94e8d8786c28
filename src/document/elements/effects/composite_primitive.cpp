/*
 * Stores the operator and the four constants of a composite; no pixels are combined here. A name
 * is offered to the second input first, then to the operator, to k1..k4 and last to the base
 * class.
 */
#include "document/elements/effects/composite_primitive.hpp"

#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

void fe_composite::set_attribute(loader_services& loader, const char* name, const char* value)
{
    static const char* const ks[4] = {"k1", "k2", "k3", "k4"};
    if (read_second_input(name, value)) return;
    if (is(name, "operator")) {
        // An unknown operator leaves "over".
        if (is(value, "over")) op_ = op::over;
        else if (is(value, "in")) op_ = op::in;
        else if (is(value, "out")) op_ = op::out;
        else if (is(value, "atop")) op_ = op::atop;
        else if (is(value, "xor")) op_ = op::xor_;
        else if (is(value, "lighter")) op_ = op::lighter;
        else if (is(value, "arithmetic")) op_ = op::arithmetic;
        // An unknown operator is used up here as well and doesn't reach the base class.
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (is(name, ks[k])) {
            const double v = to_number(value);
            // A constant that isn't finite becomes 0, so only its own term drops out of the
            // arithmetic sum.
            k_[k] = std::isfinite(v) ? v : 0.0;
            return;
        }
    filter_primitive::set_attribute(loader, name, value);
}

} // namespace dorlin
