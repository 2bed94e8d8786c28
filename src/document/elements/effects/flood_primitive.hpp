// "feFlood": the subregion filled with flood-color at flood-opacity.
#pragma once

#include "document/elements/effects/filter_primitive.hpp"
#include "base/color.hpp"

namespace dorlin {

// Keeps the colour in two forms, since "currentColor" and "inherit" can't be resolved while
// attributes are read.
class fe_flood : public filter_primitive {
public:
    using filter_primitive::filter_primitive;

    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "feFlood"; }
    element_kind kind() const override { return element_kind::fe_flood; }
    // Paints without reading a buffer, so it has no inputs, unlike the base's default of one.
    int input_count() const override { return 0; }
    const rgba8& color() const { return color_; }
    double opacity() const { return opacity_; }
    void settle_colours(const attribute_table& table) override;

private:
    colour_property written_;
    // Final only after settle_colours; its alpha is separate from opacity_.
    rgba8 color_{0, 0, 0, 255};
    double opacity_ = 1.0;
};

} // namespace dorlin
