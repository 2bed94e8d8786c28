// "feColorMatrix": each pixel's straight colour and alpha multiplied by a
// 4 x 5 matrix ("matrix"), or by the matrices that "saturate", "hueRotate"
// and "luminanceToAlpha" stand for. The matrix is made once when the
// element has been read.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

#include <array>
#include <vector>

namespace dorlin {

class fe_color_matrix : public filter_primitive {
public:
    using matrix = std::array<double, 20>;

    using filter_primitive::filter_primitive;

    // "type" and "values".
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void end_element(loader_services& loader) override;
    const char* name() const override { return "feColorMatrix"; }
    element_kind kind() const override { return element_kind::fe_color_matrix; }

    const matrix& rows() const { return matrix_; }

    static matrix identity();
    static matrix saturate(double s);
    static matrix hue_rotate(double degrees);
    static matrix luminance_to_alpha();

private:
    enum class matrix_type { matrix, saturate, hue_rotate, luminance_to_alpha };
    matrix_type kind_ = matrix_type::matrix;
    std::vector<double> values_;
    bool values_read_ = false;
    matrix matrix_ = identity();
};

} // namespace dorlin
