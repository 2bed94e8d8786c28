/*
 * Reads the attributes of the three kinds of light into one class and attaches the light to its
 * lighting step. Numbers that aren't finite are replaced by defaults as they are read, so the
 * getters return finite values. The end step hands the parent a pointer to this element.
 */
#include "document/elements/effects/light_source.hpp"

#include "document/elements/effects/lighting_primitive.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

double finite(double v, double otherwise) { return std::isfinite(v) ? v : otherwise; }

} // namespace

const char* light_source::name() const
{
    switch (kind_) {
    case light_kind::distant: return "feDistantLight";
    case light_kind::point: return "fePointLight";
    case light_kind::spot: return "feSpotLight";
    }
    // Reached only if kind_ holds none of the enumerators.
    return "feDistantLight";
}

void light_source::set_attribute(loader_services& loader, const char* name, const char* value)
{
    static const char* const position[3] = {"x", "y", "z"};
    static const char* const target[3] = {"pointsAtX", "pointsAtY", "pointsAtZ"};
    const double v = to_number(value);
    for (int k = 0; k < 3; ++k) {
        if (is(name, position[k])) position_[k] = finite(v, 0.0);
        if (is(name, target[k])) points_at_[k] = finite(v, 0.0);
    }
    // The cone angle loses its sign because a negative one stands for no cone: -30 is kept as 30,
    // and a value that isn't finite becomes 90.
    if (is(name, "azimuth")) azimuth_ = finite(v, 0.0);
    else if (is(name, "elevation")) elevation_ = finite(v, 0.0);
    else if (is(name, "specularExponent")) specular_exponent_ = finite(v, 1.0);
    else if (is(name, "limitingConeAngle")) cone_angle_ = std::fabs(finite(v, 90.0));
    else element::set_attribute(loader, name, value);
}

void light_source::end_element(loader_services& loader)
{
    // Under a parent outside the lighting family the light stays unattached.
    if (auto* lit = kind_cast<lighting_primitive>(parent(), element_family::lighting)) lit->set_light(this);
    element::end_element(loader);
}

} // namespace dorlin
