#include "document/elements/paint/gradient.hpp"

#include "document/document_loader.hpp"
#include "render/paint/gradient_paint.hpp"
#include "document/visit_context.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

constexpr double vector_epsilon = 1e-9;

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

void gradient::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "gradientUnits") == 0) read_units(value, units_);
    else if (std::strcmp(name, "gradientTransform") == 0) read_user_transform(value);
    else if (std::strcmp(name, "spreadMethod") == 0) choose_spread(value);
    else if (std::strcmp(name, "xlink:href") == 0) set_reference(loader.resolve_reference(value));
    else paint_server::set_attribute(loader, name, value);
}

bool gradient::is_a(const char* kind) const
{
    return std::strcmp(kind, "gradient") == 0 || paint_server::is_a(kind);
}

void gradient::choose_spread(const char* text)
{
    if (std::strcmp(text, "reflect") == 0) select_spread(spread_method::reflect);
    else if (std::strcmp(text, "repeat") == 0) select_spread(spread_method::repeat);
    else select_spread(spread_method::pad);
}

void gradient::select_spread(spread_method method)
{
    spread_ = method;
    has_spread_ = true;
    function_.select(spread_function(method));
}

std::shared_ptr<const paint_source> gradient::make_paint(double opacity)
{
    // Without stops a gradient paints as `none`.
    if (!prepared() || ramp_.stops() == 0) return nullptr;
    if (!has_spread_) select_spread(spread_method::pad);
    colour_ramp ramp = ramp_;
    if (paints_last_stop()) ramp.flatten_to_last();
    if (opacity != ramp.applied_opacity()) ramp.apply_opacity(opacity);
    return std::make_shared<gradient_paint>(matrices(), function_.selected(), ramp);
}

agg::trans_affine gradient::paint_matrix_for(const agg::trans_affine& current) const
{
    // A gradient transform in bounding-box units rotates or scales the
    // ramp within the box, not about the user-space origin.
    return compose_paint_matrix(current, true);
}

void gradient::inherit(visit_context&, paint_server& other)
{
    if (!other.is_a("gradient")) return;
    auto& from = static_cast<gradient&>(other);
    // Geometry only from the same kind: a linear gradient's end points
    // mean nothing to a radial one, nor its circle to a linear one.
    inherit_geometry(from);
    // The method is inherited, not the other gradient's function: a linear
    // gradient never spreads with a radial function, nor a radial one with
    // another gradient's circle.
    if (!has_spread_ && from.has_spread_) select_spread(from.spread_);
    // The other's ramp holds its own stops or those it found further on.
    if (from.ramp_.stops() > 0) inherited_ramp_ = &from.ramp_;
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
    if (!ramp_.built()) ramp_.build(*this, context);
    if (ramp_.stops() == 0 && inherited_ramp_) ramp_ = *inherited_ramp_;
    make_geometry_matrix();
    // The spread functions read the gradient's fields as they are now.
    if (has_spread_) select_spread(spread_);
    prepared_ = true;
}

void gradient::make_geometry_matrix()
{
    agg::trans_affine a = agg::trans_affine_scaling(1.0 / canonical_length);
    if (vector_.usable()) {
        a *= agg::trans_affine_scaling(vector_.length);
        a *= agg::trans_affine_rotation(std::atan2(vector_.uy, vector_.ux));
        a *= agg::trans_affine_translation(vector_.x, vector_.y);
        a.invert();
    }
    set_geometry_matrix(a);
}

} // namespace dorlin
