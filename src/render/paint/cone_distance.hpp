// The position on the ramp of a point of a gradient that starts on a
// circle of its own about the focus: the circles from that one (t = 0) to
// the end circle (t = 1) and on span a cone, and a point takes the largest
// t of the circles through it whose radius is not negative. A point that
// no such circle passes through has no position and is left unpainted.
//
// Coordinates are the generator's, 1/16 canonical units with the end
// circle's radius the whole ramp (8192) and its centre at the origin; the
// focus lies where the gradient's own offset puts it, scaled alike.
#pragma once

#include "render/paint/gradient_functions.hpp"

#include <cmath>

namespace dorlin {

class cone_distance {
public:
    static constexpr bool leaves_gaps = true;

    // The end circle's radius r, the focus (fx, fy) as an offset from its
    // centre and the start circle's radius fr, in the gradient's own units.
    void init(double r, double fx, double fy, double fr)
    {
        const double scale = r > 0.0 ? ramp_units / r : 0.0;
        focus_x_ = fx * scale;
        focus_y_ = fy * scale;
        towards_end_x_ = -fx * scale;
        towards_end_y_ = -fy * scale;
        start_ = fr * scale;
        growth_ = ramp_units - start_;
        a_ = towards_end_x_ * towards_end_x_ + towards_end_y_ * towards_end_y_ - growth_ * growth_;
    }

    int operator()(int x, int y) const
    {
        // |q - t e|^2 = (start + t growth)^2 for q the point from the
        // focus and e the step from the focus to the end circle's centre:
        // a t^2 + 2 b t + c = 0.
        const double qx = double(x) - focus_x_, qy = double(y) - focus_y_;
        const double b = -(qx * towards_end_x_ + qy * towards_end_y_ + start_ * growth_);
        const double c = qx * qx + qy * qy - start_ * start_;
        if (a_ == 0.0) {
            if (b == 0.0) return no_position;
            return position(-c / (2.0 * b));
        }
        const double discriminant = b * b - a_ * c;
        if (discriminant < 0.0) return no_position;
        const double root = std::sqrt(discriminant);
        const double t1 = (-b + root) / a_, t2 = (-b - root) / a_;
        const double larger = t1 > t2 ? t1 : t2, smaller = t1 > t2 ? t2 : t1;
        if (reaches(larger)) return nearest(larger * ramp_units);
        if (reaches(smaller)) return nearest(smaller * ramp_units);
        return no_position;
    }

private:
    bool reaches(double t) const { return start_ + t * growth_ >= 0.0; }
    int position(double t) const { return reaches(t) ? nearest(t * ramp_units) : no_position; }

    // Halves away from zero; far positions are clamped well clear of
    // no_position.
    static int nearest(double v)
    {
        constexpr double limit = double(1 << 30);
        if (!(v == v)) return no_position;
        if (v > limit) v = limit;
        if (v < -limit) v = -limit;
        return agg::iround(v);
    }

    double focus_x_ = 0, focus_y_ = 0;
    double towards_end_x_ = 0, towards_end_y_ = 0;
    double start_ = 0, growth_ = ramp_units;
    double a_ = -ramp_units * ramp_units;
};

} // namespace dorlin
