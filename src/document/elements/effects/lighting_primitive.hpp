// feDiffuseLighting and feSpecularLighting: the input's alpha as a height
// field (surfaceScale times alpha), lit by the light child in
// lighting-color. The surface normal comes from Sobel differences of
// neighbours one kernel unit apart (one buffer pixel, or kernelUnitLength),
// one-sided along the filter region's edges. Slopes are per user unit, so a
// surface looks the same at every level of the texture.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/light_source.hpp"

namespace dorlin {

class lighting_primitive : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    bool in_family(element_family f) const override
    {
        return f == element_family::lighting || filter_primitive::in_family(f);
    }

    // Called by the light child once it has been read; the first one counts.
    void set_light(const light_source* light)
    {
        if (!light_) light_ = light;
    }

    // The light child, null for none.
    const light_source* light() const { return light_; }
    const flood_color& color() const { return color_; }
    void settle_colours(const attribute_table& table) override;
    double surface_scale() const { return surface_scale_; }
    // The diffuse or specular constant.
    double constant() const { return constant_; }
    // kernelUnitLength; 0 for one buffer pixel.
    double unit() const { return unit_; }

protected:
    double surface_scale_ = 1.0;
    double constant_ = 1.0;

private:
    const light_source* light_ = nullptr;
    colour_property written_;
    flood_color color_{rgba8(255, 255, 255, 255), 1.0};
    double unit_ = 0.0;
};

class fe_diffuse_lighting : public lighting_primitive {
public:
    using lighting_primitive::lighting_primitive;
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feDiffuseLighting"; }
    element_kind kind() const override { return element_kind::fe_diffuse_lighting; }
};

class fe_specular_lighting : public lighting_primitive {
public:
    using lighting_primitive::lighting_primitive;
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feSpecularLighting"; }
    element_kind kind() const override { return element_kind::fe_specular_lighting; }

    double exponent() const { return exponent_; }

private:
    double exponent_ = 1.0;
};

} // namespace dorlin
