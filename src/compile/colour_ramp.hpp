// The 512 colours of a gradient's ramp, built from its stops, with the
// stops' own alphas kept aside so that an opacity can be applied again and
// again without loss.
#pragma once

#include "base/color.hpp"

#include <array>
#include <vector>

namespace dorlin {

// One stop as the ramp reads it: its offset as written and its colour with
// the stop's opacity in its alpha.
struct ramp_stop {
    double offset = 0.0;
    rgba8 colour;
};

class colour_ramp {
public:
    static constexpr int size_ = 512;

    // The span generator reads the ramp through these two.
    static constexpr unsigned size() { return size_; }
    const rgba8& operator[](unsigned i) const { return colours_[i]; }

    // The ramp of `stops` in their order; before the first stop the first
    // colour, past the last the last colour.
    void build(const std::vector<ramp_stop>& stops);
    // Every entry's alpha becomes opacity x its stop alpha.
    void apply_opacity(double opacity);
    // Every entry becomes the last stop's colour.
    void flatten_to_last();

    // How many stops the ramp was built from; without any it paints nothing.
    int stops() const { return stops_; }
    double applied_opacity() const { return applied_opacity_; }
    agg::int8u stop_alpha(unsigned i) const { return stop_alphas_[i]; }

private:
    std::array<rgba8, size_> colours_{};
    std::array<agg::int8u, size_> stop_alphas_{};
    rgba8 last_{0, 0, 0, 0};
    double applied_opacity_ = 1.0;
    int stops_ = 0;
};

} // namespace dorlin
