// A gradient whose colours run outward over circles around (cx, cy) up to
// radius r, seen from a focus (fx, fy) with a circle of radius fr of its
// own. Preparing it turns the focus into an offset from the centre and
// moves a focus on or past the circle just inside it; centre and radius
// stay as written.
#pragma once

#include "document/elements/paint/gradient.hpp"

namespace dorlin {

class radial_gradient_element : public gradient {
public:
    using gradient::gradient;

    // "cx", "cy", "r", "fx", "fy", "fr"; the rest as any gradient.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "radial_gradient"; }
    element_kind kind() const override { return element_kind::radial_gradient; }

    // The centre and the radius, and the focus as an offset from the
    // centre (kept just inside the circle).
    double cx() const { return centre_x_; }
    double cy() const { return centre_y_; }
    double r() const { return r_; }
    double fx() const { return focus_x_; }
    double fy() const { return focus_y_; }
    // The focus circle's radius, as written or inherited.
    double fr() const { return fr_; }
    // Whether the colours come from the cone between the focus circle and
    // the circle: a focus circle or a focus moved inside the circle.
    bool paints_cone() const { return cone_; }
    // A radius of zero, written or inherited.
    bool paints_last_stop() const override { return r_given_ && r_ == 0.0; }

protected:
    void inherit_geometry(const gradient& from) override;
    void make_vector() override;
    // A radius left out and not inherited covers half the box, like the
    // centre's defaults.
    void default_vector() override;

private:
    // As written or inherited: other gradients of the chain read these.
    double cx_ = 0.5, cy_ = 0.5, r_ = 0.5, fx_ = 0.5, fy_ = 0.5, fr_ = 0.0;
    bool cx_given_ = false;
    bool cy_given_ = false;
    bool r_given_ = false;
    bool fx_given_ = false;
    bool fy_given_ = false;
    bool fr_given_ = false;
    // As prepared.
    double centre_x_ = 0.5, centre_y_ = 0.5, focus_x_ = 0.0, focus_y_ = 0.0;
    bool cone_ = false;
};

} // namespace dorlin
