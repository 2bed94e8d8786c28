// "feGaussianBlur": blurs its input by stdDeviation, past the subregion's
// edges as edgeMode says. The deviations are kept doubled: the blurs take a
// radius r = 2 sigma.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_gaussian_blur : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    // "stdDeviation", "edgeMode"; the names as for every primitive.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feGaussianBlur"; }
    element_kind kind() const override { return element_kind::fe_gaussian_blur; }

    // Twice the deviations; negative when not given.
    double x_deviation() const { return x_deviation_; }
    double y_deviation() const { return y_deviation_; }
    edge_mode edges() const { return edges_; }
    // Reads "stdDeviation" into doubled deviations, as the blur keeps them.
    static void read_deviations(const char* value, double& x_deviation, double& y_deviation);

private:
    double x_deviation_ = -1.0;
    double y_deviation_ = -1.0;
    // How the subregion goes on past its edges for the blur to read.
    edge_mode edges_ = edge_mode::none;
};

} // namespace dorlin
