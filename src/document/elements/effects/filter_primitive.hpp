// A primitive of an effect: the element of one step. In a filter each step
// reads its inputs (source images or results of earlier steps, the
// previous result by default) and makes a result of its own over its
// subregion; the last result is laid onto the canvas. Clip paths and masks
// keep one working buffer with the empty name that starts as the rendered
// element. The compile makes each primitive a step of the effect's program.
#pragma once

#include "base/effect_values.hpp"
#include "document/colour_property.hpp"
#include "document/elements/structure/element.hpp"

namespace dorlin {

class filter_primitive : public element {
public:
    static constexpr int name_capacity = 64; // 63 characters and the terminator

    using element::element;

    // "in", "result", the subregion "x", "y", "width", "height" and
    // "color-interpolation-filters"; anything else as a plain element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // Hands the primitive to the filter mode's walk.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "filter_primitive"; }
    bool in_family(element_family f) const override { return f == element_family::filter_primitive; }

    // The inputs the step reads, by name.
    virtual int input_count() const { return 1; }
    virtual const char* input_name(int k) const;
    // "color-interpolation-filters" as the primitive gives it: a
    // color_space, -1 when the filter decides.
    int color_interpolation() const { return space_; }

    const char* input() const { return input_; }
    const char* result() const { return result_; }
    const region_length& sub_x() const { return sub_[0]; }
    const region_length& sub_y() const { return sub_[1]; }
    const region_length& sub_width() const { return sub_[2]; }
    const region_length& sub_height() const { return sub_[3]; }

    const char* second_input() const { return input2_; }

    // Settles the colours the primitive's colour properties name with
    // "currentColor" or "inherit", from its place in the document; called
    // when the filter is prepared.
    virtual void settle_colours(const attribute_table&) {}

protected:
    // What `property`, written on the primitive as `written` and named
    // `name`, paints: "inherit" takes the filter element's own value.
    rgba8 settled_colour(const colour_property& written, const char* name, const attribute_table& table,
                         const rgba8& initial) const;

    // "in2", for the steps that read two inputs.
    bool read_second_input(const char* name, const char* value);

private:
    char input_[name_capacity] = "";
    char input2_[name_capacity] = "";
    char result_[name_capacity] = "";
    region_length sub_[4];
    int space_ = -1; // a color_space, -1 when the filter decides
};

// "auto" and "sRGB" give sRGB, "linearRGB" linear; -1 for anything else.
int read_color_interpolation(const char* value);

} // namespace dorlin
