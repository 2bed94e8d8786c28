// "feDropShadow": the input over its own silhouette, flooded with
// flood-color at flood-opacity, blurred by stdDeviation and moved by
// (dx, dy): one step for what a blur, an offset, a flood, a composite and
// a merge do together.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/flood_color.hpp"

namespace dorlin {

class fe_drop_shadow : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    const char* name() const override { return "feDropShadow"; }
    void process(req_filter& effect) const override;
    pixel_reach reach(const agg::trans_affine& m) const override;

private:
    void shift(const agg::trans_affine& m, int& x, int& y) const;

    double dx_ = 2.0;
    double dy_ = 2.0;
    // Doubled, as the blur keeps them; 2 when not given.
    double x_deviation_ = 4.0;
    double y_deviation_ = 4.0;
    flood_color flood_;
};

} // namespace dorlin
