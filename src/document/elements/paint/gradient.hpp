// What linear and radial gradients share: the gradient vector in the
// gradient's own space, the colour ramp, the spread method and the span
// generator that reads the ramp through the chosen gradient function.
//
// Canonical space is where the vector runs from (0, 0) to (512, 0); the
// generator works in 1/16 of it, so the whole ramp is 8192 units long.
#pragma once

#include "render/paint/colour_ramp.hpp"
#include "render/paint/gradient_functions.hpp"
#include "document/elements/paint/paint_server.hpp"

namespace dorlin {

struct gradient_vector {
    double x = 0, y = 0;   // origin
    double ux = 1, uy = 0; // unit direction
    double length = 0;

    // From (x1, y1) to (x2, y2); a vector shorter than 1e-9 has length 0
    // and direction (1, 0).
    static gradient_vector between(double x1, double y1, double x2, double y2);
    bool usable() const;
};

class gradient : public paint_server {
public:
    // The vector's length in canonical space; the generator takes it in
    // canonical units and works in 1/16 of them (8192).
    static constexpr double canonical_length = 512.0;

    gradient(element* parent, int depth);

    // "gradientUnits", "gradientTransform", "spreadMethod", "xlink:href";
    // anything else as a plain element.
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    bool is_a(const char* kind) const override;

    std::shared_ptr<const paint_source> make_paint(double opacity) override;
    agg::trans_affine paint_matrix_for(const agg::trans_affine& current) const override;
    void inherit(visit_context& context, paint_server& other) override;
    void prepare(visit_context& context) override;

    // Chooses the gradient function for a spreadMethod value: "reflect",
    // "repeat", anything else pad.
    void choose_spread(const char* text);

    const gradient_vector& vector() const { return vector_; }
    const colour_ramp& ramp() const { return ramp_; }
    bool has_spread() const { return has_spread_; }
    spread_method spread() const { return spread_; }

protected:
    // The function of a spread method, set up from the gradient's current
    // fields.
    virtual const gradient_function* spread_function(spread_method method) = 0;
    // Takes each geometry attribute this gradient doesn't set from `from`,
    // when that is of the same kind and sets it (itself or through its own
    // chain).
    virtual void inherit_geometry(const gradient& from) = 0;
    // Sets the vector from the gradient's attributes, inherited ones
    // included.
    virtual void make_vector() = 0;
    // Whether the gradient's geometry collapses to nothing, so that it
    // paints its last stop's colour everywhere (a radius of zero).
    virtual bool paints_last_stop() const { return false; }
    // The vector of a gradient that gave no geometry of its own and found
    // none to inherit.
    virtual void default_vector() = 0;
    void set_vector(const gradient_vector& v) { vector_ = v; }

private:
    void select_spread(spread_method method);
    // A = the mapping of the gradient's own space onto canonical space.
    void make_geometry_matrix();

    gradient_vector vector_;
    gradient_function_link function_;
    bool has_spread_ = false;
    spread_method spread_ = spread_method::pad;
    colour_ramp ramp_;
    // The ramp of the nearest gradient along the chain that has stops, for
    // a gradient without stops of its own.
    const colour_ramp* inherited_ramp_ = nullptr;
};

} // namespace dorlin
