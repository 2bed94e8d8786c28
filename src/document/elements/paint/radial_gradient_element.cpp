#include "document/elements/paint/radial_gradient_element.hpp"

#include "document/elements/paint/gradient_lengths.hpp"

#include <cmath>

namespace dorlin {

namespace {

// Where a focus on or past the circle goes, as a fraction of the radius
// along its way from the centre: just inside, so that the circles about it
// still fill every direction and leave no wedge.
constexpr double focus_limit = 0.999;

} // namespace

void radial_gradient_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (read_gradient_length("cx", &cx_, name, value)) cx_given_ = true;
    else if (read_gradient_length("cy", &cy_, name, value)) cy_given_ = true;
    else if (read_gradient_length("r", &r_, name, value)) r_given_ = true;
    else if (read_gradient_length("fx", &fx_, name, value)) fx_given_ = true;
    else if (read_gradient_length("fy", &fy_, name, value)) fy_given_ = true;
    else if (read_gradient_length("fr", &fr_, name, value)) fr_given_ = true;
    else gradient::set_attribute(loader, name, value);
}

void radial_gradient_element::inherit_geometry(const gradient& from)
{
    const auto* same = kind_cast<const radial_gradient_element>(&from, element_kind::radial_gradient);
    if (!same) return;
    auto take = [](double& field, bool& given, double value, bool value_given) {
        if (given || !value_given) return;
        field = value;
        given = true;
    };
    take(cx_, cx_given_, same->cx_, same->cx_given_);
    take(cy_, cy_given_, same->cy_, same->cy_given_);
    take(r_, r_given_, same->r_, same->r_given_);
    take(fx_, fx_given_, same->fx_, same->fx_given_);
    take(fy_, fy_given_, same->fy_, same->fy_given_);
    take(fr_, fr_given_, same->fr_, same->fr_given_);
}

void radial_gradient_element::make_vector()
{
    focus_x_ = fx_given_ ? fx_ - cx_ : 0.0;
    focus_y_ = fy_given_ ? fy_ - cy_ : 0.0;
    // A focus on or past the circle is kept just inside it; the circle
    // itself stays where the document puts it.
    const double focus_distance = std::hypot(focus_x_, focus_y_);
    const bool focus_moved = r_ > 0.0 && focus_distance >= r_;
    if (focus_moved) {
        const double scale = focus_limit * r_ / focus_distance;
        focus_x_ *= scale;
        focus_y_ *= scale;
    }
    // Without a focus circle and with the focus inside, the focal distance
    // paints as it always has; a negative focus radius counts as none.
    cone_ = r_ > 0.0 && (focus_moved || fr_ > 0.0);
    centre_x_ = cx_;
    centre_y_ = cy_;
    // A radius not given anywhere along the chain is the default; a
    // negative one draws like no radius at all.
    const double r = r_given_ && r_ > 0.0 ? r_ : 0.0;
    set_vector(gradient_vector::between(centre_x_, centre_y_, centre_x_ + r, centre_y_));
}

void radial_gradient_element::default_vector()
{
    if (r_given_) return;
    set_vector(gradient_vector::between(centre_x_, centre_y_, centre_x_ + r_, centre_y_));
}

} // namespace dorlin
