// The dash and gap lengths of one stroke, gathered before they are handed to
// the dash converter, which keeps at most 32 values (16 pairs).
//
// A list the converter can't walk is not used: a negative or non-finite
// length, a period of zero (the converter would step forever without
// moving), or so many periods along the path that dashing it would not end
// in reasonable time. Such a stroke is drawn solid, as if it had no dashes.
#pragma once

#include <agg_conv_dash.h>

#include <cmath>

namespace dorlin {

class dash_pattern {
public:
    static constexpr unsigned max_values = 32;
    // More periods than this along one path are drawn solid.
    static constexpr double max_periods = double(1 << 20);

    void clear()
    {
        count_ = 0;
        period_ = 0.0;
        valid_ = true;
    }

    void add(double dash, double gap)
    {
        if (count_ >= max_values) return;
        if (!(dash >= 0.0) || !(gap >= 0.0) || !std::isfinite(dash) || !std::isfinite(gap)) valid_ = false;
        values_[count_++] = dash;
        values_[count_++] = gap;
        period_ += dash + gap;
    }

    unsigned size() const { return count_; }
    // Dash lengths at even positions, gaps at odd ones.
    double value(unsigned i) const { return values_[i]; }
    double period() const { return period_; }

    // Whether the pattern can dash a path whose control polygon is `length`
    // user units long.
    bool usable_for(double length) const
    {
        if (count_ < 2 || !valid_ || !(period_ > 0.0) || !std::isfinite(period_)) return false;
        return length / period_ <= max_periods;
    }

    // Where in the period a dash offset starts the pattern, 0 <= phase <
    // period: a negative offset counts back from the period's end.
    double phase_of(double offset) const
    {
        if (!std::isfinite(offset) || !(period_ > 0.0) || !std::isfinite(period_)) return 0.0;
        double phase = std::fmod(offset, period_);
        if (phase < 0.0) phase += period_;
        return phase < period_ ? phase : 0.0;
    }

    // The converter walks the offset down dash by dash; reducing it by whole
    // periods first gives the same phase without the walk.
    template <class Dash>
    void apply(Dash& dash, double offset) const
    {
        dash.remove_all_dashes();
        for (unsigned i = 0; i + 1 < count_; i += 2) dash.add_dash(values_[i], values_[i + 1]);
        dash.dash_start(phase_of(offset));
    }

private:
    double values_[max_values] = {};
    unsigned count_ = 0;
    double period_ = 0.0;
    bool valid_ = true;
};

} // namespace dorlin
