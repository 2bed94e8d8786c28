// "feConvolveMatrix": each result pixel the sum of its neighbours weighted
// by the kernel (turned half a turn, as a convolution does), divided by the
// divisor, plus the bias. Neighbours are a kernel unit apart: one buffer
// pixel, or kernelUnitLength in the primitive units. A kernel whose order
// doesn't match its values, or a target outside it, is an error that
// disables the whole filter.
#pragma once

#include "render/effects/edge_mode.hpp"
#include "document/elements/effects/filter_primitive.hpp"

#include <vector>

namespace dorlin {

class fe_convolve_matrix : public filter_primitive {
public:
    // Kernels larger than this are refused: each result pixel reads them all.
    static constexpr int max_entries = 64 * 64;

    using filter_primitive::filter_primitive;

    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    void end_element(document_loader& loader) override;
    const char* name() const override { return "feConvolveMatrix"; }
    void process(req_filter& effect) const override;
    pixel_reach reach(const agg::trans_affine& m) const override;
    bool reads_whole_input() const override { return edges_ == edge_mode::wrap; }
    bool disables_filter() const override { return !valid_; }

    // Pixels between neighbours along each axis.
    void steps(const agg::trans_affine& m, int& sx, int& sy) const;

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
