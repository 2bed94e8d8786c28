// The linear span interpolator: maps the device pixels of one span to a
// generator's own space in 1/256 units. The affine is applied to the two
// ends of the span only; the positions in between come from two integer
// line interpolators, one per axis.
//
// Ends that a degenerate matrix makes infinite or not a number, or that lie
// beyond what the integer steps can carry, are clamped before they become
// fixed point, so a collapsed box or a huge scale paints the ramp's end
// colours instead of overflowing.
#pragma once

#include <agg_basics.h>
#include <agg_dda_line.h>
#include <agg_trans_affine.h>

#include <cmath>

namespace dorlin {

class span_interpolator {
public:
    static constexpr int subpixel_shift = 8;
    static constexpr int subpixel_scale = 1 << subpixel_shift;
    // Both ends within +-2^29 keep their difference inside 32 bits.
    static constexpr double coordinate_limit = double(1 << 29);

    span_interpolator() = default;
    explicit span_interpolator(const agg::trans_affine& m) : transform_(&m) {}

    const agg::trans_affine& transformer() const { return *transform_; }
    void transformer(const agg::trans_affine& m) { transform_ = &m; }

    // (x, y) is the first pixel's centre; the span ends `length` pixels to
    // its right.
    void begin(double x, double y, unsigned length)
    {
        double x1 = x, y1 = y, x2 = x + length, y2 = y;
        transform_->transform(&x1, &y1);
        transform_->transform(&x2, &y2);
        x_ = agg::dda2_line_interpolator(fixed(x1), fixed(x2), int(length));
        y_ = agg::dda2_line_interpolator(fixed(y1), fixed(y2), int(length));
    }

    void operator++()
    {
        ++x_;
        ++y_;
    }

    void coordinates(int* x, int* y) const
    {
        *x = x_.y();
        *y = y_.y();
    }

private:
    // Halves round away from zero.
    static int fixed(double v)
    {
        v *= subpixel_scale;
        if (!(v == v)) return 0;
        if (v > coordinate_limit) v = coordinate_limit;
        if (v < -coordinate_limit) v = -coordinate_limit;
        return agg::iround(v);
    }

    const agg::trans_affine* transform_ = nullptr;
    agg::dda2_line_interpolator x_;
    agg::dda2_line_interpolator y_;
};

} // namespace dorlin
