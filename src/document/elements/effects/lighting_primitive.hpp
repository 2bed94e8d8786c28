// feDiffuseLighting and feSpecularLighting: the input's alpha as a height
// field (surfaceScale times alpha), lit by the light child in
// lighting-color. The surface normal comes from Sobel differences of
// neighbours one kernel unit apart (one buffer pixel, or kernelUnitLength),
// one-sided along the filter region's edges. Slopes are per user unit, so a
// surface looks the same at every level of the texture.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/flood_color.hpp"
#include "document/elements/effects/light_source.hpp"

namespace dorlin {

class lighting_primitive : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    void process(req_filter& effect) const override;
    pixel_reach reach(const agg::trans_affine& m) const override;

    // Called by the light child once it has been read; the first one counts.
    void set_light(const light_source* light)
    {
        if (!light_) light_ = light;
    }

protected:
    // The colour (premultiplied, 0..1, alpha last) lit by `light` (colour
    // x intensity) on a surface of normal n with the unit vector l toward
    // the light.
    virtual void shade(const light_vector& n, const light_vector& l, const float light[3], float out[4]) const = 0;
    // Pixels between the neighbours that make the normal.
    int step(const agg::trans_affine& m) const;

    double surface_scale_ = 1.0;
    double constant_ = 1.0;

private:
    const light_source* light_ = nullptr;
    flood_color color_{rgba8(255, 255, 255, 255), 1.0};
    double unit_ = 0.0; // 0: one buffer pixel
};

class fe_diffuse_lighting : public lighting_primitive {
public:
    using lighting_primitive::lighting_primitive;
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    const char* name() const override { return "feDiffuseLighting"; }

private:
    void shade(const light_vector& n, const light_vector& l, const float light[3], float out[4]) const override;
};

class fe_specular_lighting : public lighting_primitive {
public:
    using lighting_primitive::lighting_primitive;
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    const char* name() const override { return "feSpecularLighting"; }

private:
    void shade(const light_vector& n, const light_vector& l, const float light[3], float out[4]) const override;
    double exponent_ = 1.0;
};

} // namespace dorlin
