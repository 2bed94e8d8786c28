// "feTurbulence": noise as colour, turbulence or fractal noise of
// numOctaves octaves at baseFrequency, from the lattice its seed makes;
// with stitchTiles="stitch" the frequencies are fitted so that the step's
// subregion repeats without a seam. The channels are straight values in the
// step's colour space. Each pixel is the noise at the point of the
// primitive units its corner stands for, so every tile computes the same.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_turbulence : public filter_primitive {
public:
    // Octaves past this add less than a 2^-24th: nothing a byte shows.
    static constexpr int max_octaves = 24;

    using filter_primitive::filter_primitive;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feTurbulence"; }
    element_kind kind() const override { return element_kind::fe_turbulence; }
    int input_count() const override { return 0; }

    double base_x() const { return base_x_; }
    double base_y() const { return base_y_; }
    int octaves() const { return octaves_; }
    double seed() const { return seed_; }
    bool fractal() const { return fractal_; }
    bool stitches() const { return stitch_; }

private:
    double base_x_ = 0.0, base_y_ = 0.0;
    int octaves_ = 1;
    double seed_ = 0.0;
    bool fractal_ = false;
    bool stitch_ = false;
};

} // namespace dorlin
