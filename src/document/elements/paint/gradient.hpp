// What linear and radial gradients share: the gradient vector in the
// gradient's own space, the stops its ramp is made of and the spread
// method.
//
// Canonical space is where the vector runs from (0, 0) to (512, 0).
#pragma once

#include "document/elements/paint/paint_server.hpp"
#include "document/colour_property.hpp"
#include "document/elements/paint/stop_element.hpp"

#include <vector>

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
    gradient(element* parent, int depth);

    // "gradientUnits", "gradientTransform", "spreadMethod", "xlink:href",
    // and "stop-color" for its stops to inherit; anything else as a plain
    // element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    bool in_family(element_family f) const override
    {
        return f == element_family::gradient || paint_server::in_family(f);
    }

    void inherit(visit_context& context, paint_server& other) override;
    void prepare(visit_context& context) override;

    // Takes the spread method of a spreadMethod value: "reflect",
    // "repeat", anything else pad.
    void choose_spread(const char* text);

    const gradient_vector& vector() const { return vector_; }
    // The stops the ramp is made of, in row order: the gradient's own, or
    // without any those of the nearest gradient along the chain that has.
    const std::vector<const stop_element*>& stops() const { return stops_; }
    // Pad unless a spreadMethod is written or inherited.
    spread_method spread() const { return spread_; }
    // Whether the gradient's geometry collapses to nothing, so that it
    // paints its last stop's colour everywhere (a radius of zero).
    virtual bool paints_last_stop() const { return false; }
    // The gradient's own "stop-color", which its stops' "inherit" names.
    const colour_property& own_stop_colour() const { return stop_colour_; }

protected:
    // Takes each geometry attribute this gradient doesn't set from `from`,
    // when that is of the same kind and sets it (itself or through its own
    // chain).
    virtual void inherit_geometry(const gradient& from) = 0;
    // Sets the vector from the gradient's attributes, inherited ones
    // included.
    virtual void make_vector() = 0;
    // The vector of a gradient that gave no geometry of its own and found
    // none to inherit.
    virtual void default_vector() = 0;
    void set_vector(const gradient_vector& v) { vector_ = v; }

private:
    // The stops among the gradient's children, in row order.
    // Their colours settled from the document around them.
    void collect_stops(const visit_context& context);
    // A = the mapping of the gradient's own space onto canonical space.
    void make_geometry_matrix();

    gradient_vector vector_;
    bool has_spread_ = false;
    spread_method spread_ = spread_method::pad;
    std::vector<const stop_element*> stops_;
    colour_property stop_colour_;
    // The stops of the nearest gradient along the chain that has some, for
    // a gradient without stops of its own.
    const std::vector<const stop_element*>* inherited_stops_ = nullptr;
};

} // namespace dorlin
