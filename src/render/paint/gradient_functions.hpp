// The functions that turn a point of a gradient's canonical space (1/16
// units, the whole ramp 0 .. d) into a position on the ramp, and their
// spreading beyond it: pad clamps, repeat starts over, reflect runs back.
#pragma once

#include "base/paint_space.hpp"

#include <agg_basics.h>

#include <climits>
#include <cmath>

namespace dorlin {

// The whole ramp in the generator's units: the canonical 512 in 1/16.
constexpr double ramp_units = 8192.0;

// What a gradient function gives for a point it leaves unpainted; spreads
// pass it on untouched.
constexpr int no_position = INT_MIN;

// Called by the span generator through the gradient's function adaptor.
class gradient_function {
public:
    virtual ~gradient_function() = default;
    virtual int calculate(int x, int y, int d) const = 0;
    // Whether some points get no_position, so that the generator must
    // leave them unpainted.
    virtual bool leaves_gaps() const { return false; }
};

// Linear gradients: the ramp runs along x.
struct axis_distance {
    static constexpr bool leaves_gaps = false;
    int operator()(int x, int) const { return x; }
};

// The distance along the ray from a focus to a circle around the origin,
// scaled so that the circle lies at its radius. Radius and focus are kept
// in 1/16 units; a focus on the circle moves one unit toward the centre,
// where the divisor would vanish.
class focal_distance {
public:
    static constexpr double subpixel_scale = 16.0;
    static constexpr bool leaves_gaps = false;

    focal_distance() { init(1600.0 / subpixel_scale, 0.0, 0.0); }

    void init(double r, double fx, double fy)
    {
        r_ = nearest(r * subpixel_scale);
        fx_ = nearest(fx * subpixel_scale);
        fy_ = nearest(fy * subpixel_scale);
        update();
    }

    int radius() const { return r_; }
    int focus_x() const { return fx_; }
    int focus_y() const { return fy_; }

    int operator()(int x, int y) const
    {
        const double dx = double(x) - fx_, dy = double(y) - fy_;
        const double d2 = dx * fy_ - dy * fx_;
        const double d3 = r2_ * (dx * dx + dy * dy) - d2 * d2;
        return nearest((dx * fx_ + dy * fy_ + std::sqrt(std::fabs(d3))) * mul_);
    }

private:
    // Halves away from zero; values that are no number (a zero radius with
    // the focus at the centre) count as 0, huge ones are clamped.
    static int nearest(double v)
    {
        constexpr double limit = double(1 << 30);
        if (!(v == v)) return 0;
        if (v > limit) v = limit;
        if (v < -limit) v = -limit;
        return agg::iround(v);
    }

    void update()
    {
        r2_ = double(r_) * r_;
        double d = r2_ - (double(fx_) * fx_ + double(fy_) * fy_);
        if (d == 0) {
            if (fx_) fx_ += fx_ < 0 ? 1 : -1;
            if (fy_) fy_ += fy_ < 0 ? 1 : -1;
            d = r2_ - (double(fx_) * fx_ + double(fy_) * fy_);
        }
        mul_ = r_ / d;
    }

    int r_ = 0;
    int fx_ = 0;
    int fy_ = 0;
    double r2_ = 0;
    double mul_ = 0;
};

template <class Distance>
class pad_spread : public gradient_function {
public:
    Distance distance;
    int calculate(int x, int y, int d) const override
    {
        const int v = distance(x, y);
        if constexpr (Distance::leaves_gaps)
            if (v == no_position) return v;
        return v < 0 ? 0 : (v > d ? d : v);
    }
    bool leaves_gaps() const override { return Distance::leaves_gaps; }
};

template <class Distance>
class repeat_spread : public gradient_function {
public:
    Distance distance;
    int calculate(int x, int y, int d) const override
    {
        const int position = distance(x, y);
        if constexpr (Distance::leaves_gaps)
            if (position == no_position) return position;
        int v = position % d;
        if (v < 0) v += d;
        return v;
    }
    bool leaves_gaps() const override { return Distance::leaves_gaps; }
};

template <class Distance>
class reflect_spread : public gradient_function {
public:
    Distance distance;
    int calculate(int x, int y, int d) const override
    {
        const int position = distance(x, y);
        if constexpr (Distance::leaves_gaps)
            if (position == no_position) return position;
        const int period = 2 * d;
        int v = position % period;
        if (v < 0) v += period;
        return v < d ? v : period - v;
    }
    bool leaves_gaps() const override { return Distance::leaves_gaps; }
};

// The three spreads of one distance; a draw builds one set on its stack
// and hands the span generator the member its spread method names.
template <class Distance>
struct spread_set {
    reflect_spread<Distance> reflect;
    repeat_spread<Distance> repeat;
    pad_spread<Distance> pad;

    // The spread of `method`, after `set_up` has prepared its distance.
    template <class Set_up>
    const gradient_function* choose(spread_method method, Set_up set_up)
    {
        if (method == spread_method::reflect) {
            set_up(reflect.distance);
            return &reflect;
        }
        if (method == spread_method::repeat) {
            set_up(repeat.distance);
            return &repeat;
        }
        set_up(pad.distance);
        return &pad;
    }
};

// The adaptor handed to the span generator: it forwards to whichever
// spread function is chosen.
class gradient_function_link {
public:
    void select(const gradient_function* f) { function_ = f; }
    int calculate(int x, int y, int d) const { return function_ ? function_->calculate(x, y, d) : 0; }

private:
    const gradient_function* function_ = nullptr;
};

} // namespace dorlin
