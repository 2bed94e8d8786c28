// The interpolator of repeating images: the linear interpolator's position
// brought into one period of the image, after an offset. The image sampler
// subtracts its half-pixel filter offset afterwards, so the wrap happens on
// pixel edges, not on sample points.
#pragma once

#include "render/span_interpolator.hpp"

namespace dorlin {

class wrap_interpolator {
public:
    static constexpr int subpixel_shift = span_interpolator::subpixel_shift;
    static constexpr int subpixel_scale = span_interpolator::subpixel_scale;

    wrap_interpolator() = default;
    explicit wrap_interpolator(const agg::trans_affine& m) : line_(m) {}

    const agg::trans_affine& transformer() const { return line_.transformer(); }
    void transformer(const agg::trans_affine& m) { line_.transformer(m); }

    // Offsets and periods in 1/256 image pixels. Periods must be positive
    // before the interpolator is used.
    void set_offset(int x, int y)
    {
        offset_x_ = x;
        offset_y_ = y;
    }
    void set_period(int x, int y)
    {
        period_x_ = x;
        period_y_ = y;
    }
    int offset_x() const { return offset_x_; }
    int offset_y() const { return offset_y_; }
    int period_x() const { return period_x_; }
    int period_y() const { return period_y_; }
    bool has_period() const { return period_x_ > 0 && period_y_ > 0; }

    void begin(double x, double y, unsigned length) { line_.begin(x, y, length); }
    void operator++() { ++line_; }

    void coordinates(int* x, int* y) const
    {
        line_.coordinates(x, y);
        *x = wrap(*x, offset_x_, period_x_);
        *y = wrap(*y, offset_y_, period_y_);
    }

private:
    // Into 0 .. period - 1; summed in 64 bits so a large offset can't
    // overflow.
    static int wrap(int v, int offset, int period)
    {
        long long r = (static_cast<long long>(v) + offset) % period;
        if (r < 0) r += period;
        return int(r);
    }

    span_interpolator line_;
    int offset_x_ = 0;
    int offset_y_ = 0;
    int period_x_ = 1;
    int period_y_ = 1;
};

} // namespace dorlin
