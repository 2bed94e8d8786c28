/*
 * Keeps the four end coordinates with a flag for each, which tells a written 0 from an unset one.
 * gradient::prepare first has inherit_geometry fill the unset ones, then make_vector build the
 * vector, and calls default_vector only if that is too short to use.
 */
#include "document/elements/paint/linear_gradient_element.hpp"

#include "document/elements/paint/gradient_lengths.hpp"

namespace dorlin {

void linear_gradient_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    static const char* const names[4] = {"x1", "y1", "x2", "y2"};
    for (int k = 0; k < 4; ++k) {
        if (read_gradient_length(names[k], &ends_[k], name, value)) {
            given_[k] = true;
            return;
        }
    }
    gradient::set_attribute(loader, name, value);
}

void linear_gradient_element::inherit_geometry(const gradient& from)
{
    const auto* same = kind_cast<const linear_gradient_element>(&from, element_kind::linear_gradient);
    if (!same) return;
    for (int k = 0; k < 4; ++k) {
        if (!given_[k] && same->given_[k]) {
            ends_[k] = same->ends_[k];
            // Marked as given so that a gradient referring to this one inherits it in turn.
            given_[k] = true;
        }
    }
}

void linear_gradient_element::make_vector()
{
    set_vector(gradient_vector::between(ends_[0], ends_[1], ends_[2], ends_[3]));
}

void linear_gradient_element::default_vector()
{
    // One coordinate given, here or along the chain, keeps the vector as it is, even at zero
    // length.
    for (bool given : given_)
        if (given) return;
    ends_[2] = 1.0;
    make_vector();
}

} // namespace dorlin
