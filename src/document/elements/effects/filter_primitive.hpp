// A step of an effect. In a filter each step reads its inputs (source
// images or results of earlier steps, the previous result by default) and
// makes a result of its own over its subregion; the last result is laid
// onto the canvas. Clip paths and masks keep one working buffer with the
// empty name that starts as the rendered element.
#pragma once

#include "base/effect_values.hpp"
#include "document/elements/structure/element.hpp"

#include <agg_trans_affine.h>

namespace dorlin {

class filter_element;
class req_filter;

// How far, in buffer pixels, a result pixel reads from its inputs.
struct pixel_reach {
    double x = 0.0;
    double y = 0.0;
};

class filter_primitive : public element {
public:
    static constexpr int name_capacity = 64; // 63 characters and the terminator
    // A reach that stands for "everything": the step reads its whole input.
    static constexpr double whole_region = 1e9;

    using element::element;

    // "in", "result", the subregion "x", "y", "width", "height" and
    // "color-interpolation-filters"; anything else as a plain element.
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    // Runs the step in the filter mode.
    unsigned visit(visit_context& context) override;
    const char* name() const override { return "filter_primitive"; }
    // True for "filter_primitive" and the own kind.
    bool is_a(const char* kind) const override;

    // Steps keep no state of their own: several tiles may run one at once.
    // The base step passes its input on unchanged in a filter; on a clip
    // path or mask it lays the input over the result when they differ.
    virtual void process(req_filter& effect) const;
    // Whether the step asks for the effect's own content.
    virtual bool reads_content() const;

    // The inputs the step reads, by name.
    virtual int input_count() const { return 1; }
    virtual const char* input_name(int k) const;
    virtual pixel_reach reach(const agg::trans_affine& primitive_transform) const;
    // Whether a pixel of the result may read its inputs anywhere in their
    // subregions, past any reach (edges that wrap round to the other side).
    virtual bool reads_whole_input() const { return false; }
    // A step written in error (a kernel that doesn't match its order ...)
    // disables the filter it is in: the element is not drawn.
    virtual bool disables_filter() const { return false; }
    // Steps that only move or stack pixels give the same result in either
    // colour space and take their inputs as they come.
    virtual bool moves_pixels_only() const { return false; }
    color_space working_space(const filter_element& effect) const;

    const char* input() const { return input_; }
    const char* result() const { return result_; }
    const region_length& sub_x() const { return sub_[0]; }
    const region_length& sub_y() const { return sub_[1]; }
    const region_length& sub_width() const { return sub_[2]; }
    const region_length& sub_height() const { return sub_[3]; }

protected:
    const char* second_input() const { return input2_; }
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
