// A gradient made ready for one use: the server's matrices as placed on the
// element's box, its spread function and its ramp under the opacity of the
// use. Each draw builds its interpolator and span generator on the stack.
#pragma once

#include "render/paint/colour_ramp.hpp"
#include "render/paint/gradient_functions.hpp"
#include "document/elements/paint/paint_server.hpp"
#include "compile/paint_source.hpp"

namespace dorlin {

class gradient_paint : public paint_source {
public:
    // `function` belongs to the gradient, which outlives every use of it.
    gradient_paint(const paint_matrices& matrices, const gradient_function* function, const colour_ramp& ramp)
        : matrices_(matrices), function_(function), ramp_(ramp)
    {
    }

    void paint(span_target& target, const agg::trans_affine& current) const override;

    const colour_ramp& ramp() const { return ramp_; }

private:
    paint_matrices matrices_;
    const gradient_function* function_;
    colour_ramp ramp_;
};

} // namespace dorlin
