/*
 * Collects the two end points of the gradient's axis and turns them into its vector; when none of
 * the four coordinates was written, the axis is built with x2 at 1.
 */
#include "paint/linear_gradient_element.hpp"

#include "paint/gradient_lengths.hpp"

namespace dorlin {

void linear_gradient_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    // One coordinate is enough: "x1" alone marks the geometry as given, and default_vector() then
    // changes nothing.
    if (read_gradient_length({{"x1", &x1_}, {"y1", &y1_}, {"x2", &x2_}, {"y2", &y2_}}, name, value))
        geometry_given_ = true;
    else
        gradient::set_attribute(loader, name, value);
}

const gradient_function* linear_gradient_element::spread_function(spread_method method)
{
    switch (method) {
    case spread_method::reflect: return &reflect_;
    case spread_method::repeat: return &repeat_;
    default: return &pad_;
    }
}

void linear_gradient_element::make_vector() { set_vector(gradient_vector::between(x1_, y1_, x2_, y2_)); }

void linear_gradient_element::default_vector()
{
    if (geometry_given_) return;
    x2_ = 1.0;
    make_vector();
}

} // namespace dorlin
