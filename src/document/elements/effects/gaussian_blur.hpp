// "feGaussianBlur": blurs the working buffer in place. The deviations are
// kept doubled: the blurs take a radius r = 2 sigma. Radii up to 253 pixels
// use the stack blur (a triangular kernel, constant cost per pixel), larger
// ones the recursive blur.
#pragma once

#include "base/rendering_buffer.hpp"
#include "render/effects/clamped_blur_calc.hpp"
#include "document/elements/effects/filter_primitive.hpp"

// The blur header uses renderer_base without including it.
#include <agg_renderer_base.h>
#include <agg_blur.h>
#include <agg_color_rgba.h>
#include <agg_trans_affine.h>

namespace dorlin {

class fe_gaussian_blur : public filter_primitive {
public:
    // Radii above this go to the recursive blur.
    static constexpr unsigned max_stack_radius = 253;

    using filter_primitive::filter_primitive;

    // "stdDeviation", "edgeMode"; the names as for every primitive.
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    const char* name() const override { return "feGaussianBlur"; }
    void process(req_filter& effect) const override;
    pixel_reach reach(const agg::trans_affine& m) const override;
    // Blurs pixels in place with the radii, by the algorithm their size
    // calls for.
    static void blur(rendering_buffer& pixels, unsigned rx, unsigned ry);
    // The same by the algorithm given: a blur done one direction at a time
    // keeps the one both its radii chose.
    static void blur(rendering_buffer& pixels, unsigned rx, unsigned ry, bool recursive);
    // The same where every colour channel is 0 (an alpha mask, as
    // SourceAlpha is): the triangular kernel then blurs the alpha alone,
    // which leaves the colour 0 as blurring it would, at a quarter of the
    // work. The recursive blur keeps all four channels.
    static void blur_alpha(rendering_buffer& pixels, unsigned rx, unsigned ry, bool recursive);

    // Twice the deviations; negative when not given.
    double x_deviation() const { return x_deviation_; }
    double y_deviation() const { return y_deviation_; }
    // Pixel radii of the deviations under a matrix's linear part.
    static void radii(const agg::trans_affine& m, double x_deviation, double y_deviation, unsigned& rx, unsigned& ry);
    // How far a blur with these (doubled) deviations reads; nothing when
    // one of them is negative.
    static pixel_reach blur_reach(const agg::trans_affine& m, double x_deviation, double y_deviation);
    // Reads "stdDeviation" into doubled deviations, as the blur keeps them.
    static void read_deviations(const char* value, double& x_deviation, double& y_deviation);

private:
    double x_deviation_ = -1.0;
    double y_deviation_ = -1.0;
    // How the subregion goes on past its edges for the blur to read.
    edge_mode edges_ = edge_mode::none;
};

} // namespace dorlin
