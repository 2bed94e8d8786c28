/*
 * Stores the type and the values of a colour matrix as attributes arrive and turns them into one
 * matrix of four rows by five when the element ends. Because set_attribute only stores, type and
 * values may come in either order, and rows() is final only after end_element. Each row makes one
 * result channel from R, G, B, A and a constant.
 */
#include "document/elements/effects/color_matrix_primitive.hpp"

#include "document/elements/effects/number_list.hpp"

#include <agg_basics.h>

#include <cmath>
#include <cstring>

namespace dorlin {

fe_color_matrix::matrix fe_color_matrix::identity()
{
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

fe_color_matrix::matrix fe_color_matrix::saturate(double s)
{
    // Each colour row adds up to 1 for any s, so greys stay as they are. At s = 1 the rows are the
    // identity (0.213 + 0.787 = 1, 0.715 - 0.715 = 0); at s = 0 all three are 0.213, 0.715, 0.072,
    // which gives a grey.
    return {0.213 + 0.787 * s, 0.715 - 0.715 * s, 0.072 - 0.072 * s, 0, 0,
            0.213 - 0.213 * s, 0.715 + 0.285 * s, 0.072 - 0.072 * s, 0, 0,
            0.213 - 0.213 * s, 0.715 - 0.715 * s, 0.072 + 0.928 * s, 0, 0,
            0,                 0,                 0,                 1, 0};
}

fe_color_matrix::matrix fe_color_matrix::hue_rotate(double degrees)
{
    const double a = degrees * agg::pi / 180.0, c = std::cos(a), s = std::sin(a);
    // The c parts and the s parts of each colour row cancel out, so greys keep their value at any
    // angle. Entries can be negative: at 180 degrees the first is 0.213 - 0.787 = -0.574.
    return {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928, 0, 0,
            0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283, 0, 0,
            0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072, 0, 0,
            0,                             0,                             0,                             1, 0};
}

fe_color_matrix::matrix fe_color_matrix::luminance_to_alpha()
{
    return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2125, 0.7154, 0.0721, 0, 0};
}

void fe_color_matrix::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "type") == 0) {
        if (std::strcmp(value, "matrix") == 0) kind_ = matrix_type::matrix;
        else if (std::strcmp(value, "saturate") == 0) kind_ = matrix_type::saturate;
        else if (std::strcmp(value, "hueRotate") == 0) kind_ = matrix_type::hue_rotate;
        else if (std::strcmp(value, "luminanceToAlpha") == 0) kind_ = matrix_type::luminance_to_alpha;
    } else if (std::strcmp(name, "values") == 0) {
        values_read_ = read_number_list(value, values_, 20);
    } else {
        filter_primitive::set_attribute(loader, name, value);
    }
}

void fe_color_matrix::end_element(loader_services& loader)
{
    // Values that don't fit the type leave the type's default: the
    // identity, no change of saturation, no rotation.
    const bool one = values_read_ && values_.size() == 1 && std::isfinite(values_[0]);
    switch (kind_) {
    case matrix_type::matrix:
        // Anything but exactly 20 numbers leaves the identity that matrix_ starts with.
        if (values_read_ && values_.size() == 20) std::copy(values_.begin(), values_.end(), matrix_.begin());
        break;
    case matrix_type::saturate: matrix_ = saturate(one ? values_[0] : 1.0); break;
    case matrix_type::hue_rotate: matrix_ = hue_rotate(one ? values_[0] : 0.0); break;
    case matrix_type::luminance_to_alpha: matrix_ = luminance_to_alpha(); break;
    }
    // The matrix case checks only the count, and a huge finite angle overflows in degrees * pi, so
    // this loop is what keeps infinities and NaN out of rows().
    for (double& v : matrix_)
        if (!std::isfinite(v)) v = 0.0;
    values_.clear();
    values_.shrink_to_fit();
    filter_primitive::end_element(loader);
}

} // namespace dorlin
