/*
 * Gathers centre, radius and focus, and turns them into a vector from the centre to the right, as
 * long as the radius. make_vector() goes before spread_function(), which passes the focus on as an
 * offset from the centre.
 */
#include "paint/radial_gradient_element.hpp"

#include "paint/gradient_lengths.hpp"

namespace dorlin {

namespace {

// How far preparing moves the centre toward the focus.
constexpr double centre_shift = 0.6;

} // namespace

void radial_gradient_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (read_gradient_length({{"cx", &cx_}, {"cy", &cy_}}, name, value)) return;
    if (read_gradient_length({{"r", &r_}}, name, value)) r_given_ = true;
    else if (read_gradient_length({{"fx", &fx_}}, name, value)) fx_given_ = true;
    else if (read_gradient_length({{"fy", &fy_}}, name, value)) fy_given_ = true;
    else gradient::set_attribute(loader, name, value);
}

const gradient_function* radial_gradient_element::spread_function(spread_method method)
{
    focal_distance* distance = &pad_.distance;
    const gradient_function* chosen = &pad_;
    if (method == spread_method::reflect) {
        distance = &reflect_.distance;
        chosen = &reflect_;
    } else if (method == spread_method::repeat) {
        distance = &repeat_.distance;
        chosen = &repeat_;
    }
    distance->init(r_, fx_, fy_);
    return chosen;
}

void radial_gradient_element::make_vector()
{
    // The fields change meaning here, from positions to offsets, so this must run only once per
    // element. With cx 0.5 and fx 0.7 the offset is 0.2 and the centre moves to 0.62; a focus not
    // given moves nothing.
    fx_ = fx_given_ ? fx_ - cx_ : 0.0;
    fy_ = fy_given_ ? fy_ - cy_ : 0.0;
    cx_ += centre_shift * fx_;
    cy_ += centre_shift * fy_;
    // A radius not given leaves the vector to inheritance; a negative one
    // draws like no radius at all.
    const double r = r_given_ && r_ > 0.0 ? r_ : 0.0;
    set_vector(gradient_vector::between(cx_, cy_, cx_ + r, cy_));
}

void radial_gradient_element::default_vector()
{
    // Any radius given, even 0, keeps the vector from make_vector().
    if (r_given_) return;
    set_vector(gradient_vector::between(cx_, cy_, cx_ + r_, cy_));
}

} // namespace dorlin
