// The light of a lighting step, from its feDistantLight, fePointLight or
// feSpotLight child. Positions are read in the primitive units and moved
// into buffer pixels when a step runs.
#pragma once

#include "base/effect_values.hpp"
#include "document/elements/structure/element.hpp"

namespace dorlin {

class light_source : public element {
public:
    light_source(element* parent, int depth, light_kind k) : element(parent, depth), kind_(k) {}

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void end_element(loader_services& loader) override;
    const char* name() const override;
    element_kind kind() const override { return element_kind::light_source; }

    light_kind type() const { return kind_; }
    double azimuth() const { return azimuth_; }
    double elevation() const { return elevation_; }
    const double* position() const { return position_; }
    const double* points_at() const { return points_at_; }
    double specular_exponent() const { return specular_exponent_; }
    // Degrees; negative when there is no cone.
    double cone_angle() const { return cone_angle_; }

private:
    light_kind kind_;
    double azimuth_ = 0.0, elevation_ = 0.0;
    double position_[3] = {0, 0, 0};
    double points_at_[3] = {0, 0, 0};
    double specular_exponent_ = 1.0;
    double cone_angle_ = -1.0;
};

} // namespace dorlin
