// "feConvolveMatrix": each result pixel the sum of its neighbours weighted
// by the kernel (turned half a turn, as a convolution does), divided by the
// divisor, plus the bias. Neighbours are a kernel unit apart: one buffer
// pixel, or kernelUnitLength in the primitive units. A kernel whose order
// doesn't match its values, or a target outside it, is an error that
// disables the whole filter.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

#include <vector>

namespace dorlin {

class fe_convolve_matrix : public filter_primitive {
public:
    // Kernels larger than this are refused: each result pixel reads them all.
    static constexpr int max_entries = 64 * 64;

    using filter_primitive::filter_primitive;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    void end_element(loader_services& loader) override;
    const char* name() const override { return "feConvolveMatrix"; }
    element_kind kind() const override { return element_kind::fe_convolve_matrix; }

    // As read, the defaults applied once the element ends: the target in
    // the middle, the divisor the kernel's sum (or 1).
    int order_x() const { return order_x_; }
    int order_y() const { return order_y_; }
    const std::vector<double>& kernel() const { return kernel_; }
    double divisor() const { return divisor_; }
    double bias() const { return bias_; }
    int target_x() const { return target_x_; }
    int target_y() const { return target_y_; }
    edge_mode edges() const { return edges_; }
    double unit_x() const { return unit_x_; }
    double unit_y() const { return unit_y_; }
    bool preserve_alpha() const { return preserve_alpha_; }
    // A kernel that doesn't match its order, or a target outside it,
    // disables the filter.
    bool valid() const { return valid_; }

private:
    int order_x_ = 3, order_y_ = 3;
    std::vector<double> kernel_;
    double divisor_ = 0.0;
    bool divisor_set_ = false;
    double bias_ = 0.0;
    int target_x_ = -1, target_y_ = -1; // -1: the middle
    edge_mode edges_ = edge_mode::duplicate;
    double unit_x_ = 0.0, unit_y_ = 0.0; // 0: one buffer pixel
    bool preserve_alpha_ = false;
    bool valid_ = true;
};

} // namespace dorlin
