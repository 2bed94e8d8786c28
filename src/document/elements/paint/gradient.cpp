#include "document/elements/paint/gradient.hpp"

#include "document/loader_services.hpp"
#include "document/elements/paint/stop_element.hpp"
#include "document/elements/structure/use_element.hpp"
#include "document/visit_context.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

constexpr double vector_epsilon = 1e-9;

// The stop in order at a row of the gradient: a stop that took over a row
// made by an earlier reference stands there as a placeholder, and its own
// row is skipped like in every walk.
stop_element* stop_at(const visit_context& context, int row)
{
    element* e = context.element_at(row);
    const auto* placeholder = kind_cast<const use_element>(e, element_kind::use);
    if (placeholder && !placeholder->proxy())
        e = context.element_at(placeholder->reference());
    else if (e && e->has_document_position())
        return nullptr;
    return kind_cast<stop_element>(e, element_kind::stop);
}

} // namespace

gradient_vector gradient_vector::between(double x1, double y1, double x2, double y2)
{
    gradient_vector v;
    v.x = x1;
    v.y = y1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > vector_epsilon) {
        v.ux = dx / length;
        v.uy = dy / length;
        v.length = length;
    }
    return v;
}

bool gradient_vector::usable() const { return length > vector_epsilon; }

gradient::gradient(element* parent, int depth) : paint_server(parent, depth) {}

void gradient::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "gradientUnits") == 0) read_units(value, units_);
    else if (std::strcmp(name, "gradientTransform") == 0) read_user_transform(value);
    else if (std::strcmp(name, "spreadMethod") == 0) choose_spread(value);
    else if (std::strcmp(name, "xlink:href") == 0) set_reference(loader.resolve_reference(value));
    else if (std::strcmp(name, "stop-color") == 0) stop_colour_.read(value);
    else paint_server::set_attribute(loader, name, value);
}

void gradient::choose_spread(const char* text)
{
    if (std::strcmp(text, "reflect") == 0) spread_ = spread_method::reflect;
    else if (std::strcmp(text, "repeat") == 0) spread_ = spread_method::repeat;
    else spread_ = spread_method::pad;
    has_spread_ = true;
}

void gradient::inherit(visit_context&, paint_server& other)
{
    if (!other.is_a(element_family::gradient)) return;
    auto& from = static_cast<gradient&>(other);
    // Geometry only from the same kind: a linear gradient's end points
    // mean nothing to a radial one, nor its circle to a linear one.
    inherit_geometry(from);
    // The method is inherited, not the other gradient's function: a linear
    // gradient never spreads with a radial function, nor a radial one with
    // another gradient's circle.
    if (!has_spread_ && from.has_spread_) {
        spread_ = from.spread_;
        has_spread_ = true;
    }
    // The other's stops are its own or those it found further on.
    if (!from.stops_.empty()) inherited_stops_ = &from.stops_;
    inherit_units_and_transform(from);
}

void gradient::prepare(visit_context& context)
{
    if (set_up()) return;
    // The chain first: the vector is made from what it gives and what the
    // gradient sets itself.
    set_up_once(context);
    make_vector();
    // Without geometry a gradient would paint its first colour flat.
    if (!vector_.usable()) default_vector();
    collect_stops(context);
    if (stops_.empty() && inherited_stops_) stops_ = *inherited_stops_;
    make_geometry_matrix();
    prepared_ = true;
}

void gradient::collect_stops(const visit_context& context)
{
    const int first_row = first_child_index();
    for (int row = first_row; first_row != -1 && row <= last_index(); ++row)
        if (stop_element* stop = stop_at(context, row)) {
            if (const attribute_table* table = context.attributes()) stop->resolve_colour(*table);
            stops_.push_back(stop);
        }
}

void gradient::make_geometry_matrix()
{
    agg::trans_affine a = agg::trans_affine_scaling(1.0 / gradient_canonical_length);
    if (vector_.usable()) {
        a *= agg::trans_affine_scaling(vector_.length);
        a *= agg::trans_affine_rotation(std::atan2(vector_.uy, vector_.ux));
        a *= agg::trans_affine_translation(vector_.x, vector_.y);
        a.invert();
    }
    set_geometry_matrix(a);
}

} // namespace dorlin
