// "feDropShadow": the input over its own silhouette, flooded with
// flood-color at flood-opacity, blurred by stdDeviation and moved by
// (dx, dy): one step for what a blur, an offset, a flood, a composite and
// a merge do together.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"

namespace dorlin {

class fe_drop_shadow : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feDropShadow"; }
    element_kind kind() const override { return element_kind::fe_drop_shadow; }
    double dx() const { return dx_; }
    double dy() const { return dy_; }
    double x_deviation() const { return x_deviation_; }
    double y_deviation() const { return y_deviation_; }
    const flood_color& flood() const { return flood_; }
    void settle_colours(const attribute_table& table) override;

private:
    double dx_ = 2.0;
    double dy_ = 2.0;
    // Doubled, as the blur keeps them; 2 when not given.
    double x_deviation_ = 4.0;
    double y_deviation_ = 4.0;
    flood_color flood_;
    colour_property written_;
};

} // namespace dorlin
