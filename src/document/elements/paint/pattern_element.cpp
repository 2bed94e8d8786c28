#include "document/elements/paint/pattern_element.hpp"

#include "document/loader_services.hpp"
#include "document/visit_context.hpp"
#include "document/elements/paint/gradient_lengths.hpp"
#include "compile/bbox_canvas.hpp"
#include "compile/tree_compiler.hpp"

#include <cstring>

namespace dorlin {

namespace {

bool has_area(const agg::rect_d& r) { return r.x1 <= r.x2 && r.y1 <= r.y2; }

} // namespace

pattern_element::pattern_element(element* parent, int depth) : paint_server(parent, depth) {}

void pattern_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "patternUnits") == 0) read_units(value, units_);
    else if (std::strcmp(name, "patternContentUnits") == 0) read_units(value, content_units_);
    else if (std::strcmp(name, "patternTransform") == 0) read_user_transform(value);
    else if (std::strcmp(name, "xlink:href") == 0) set_reference(loader.resolve_reference(value));
    else if (std::strcmp(name, "viewBox") == 0) has_view_box_ = read_view_box(value, view_box_);
    else if (std::strcmp(name, "preserveAspectRatio") == 0) {
        aspect_ = read_aspect_ratio(value);
        has_aspect_ = true;
    } else {
        static const char* const names[4] = {"x", "y", "width", "height"};
        double* const fields[4] = {&x_, &y_, &width_, &height_};
        for (int k = 0; k < 4; ++k) {
            if (read_gradient_length(names[k], fields[k], name, value)) {
                given_[k] = true;
                return;
            }
        }
        paint_server::set_attribute(loader, name, value);
    }
}

agg::rect_d pattern_element::written_tile() const
{
    if (width_ != 0 && height_ != 0) return agg::rect_d(x_, y_, x_ + width_, y_ + height_);
    return agg::rect_d(x_, y_, x_ - 1, y_ - 1);
}

void pattern_element::inherit(visit_context&, paint_server& other)
{
    inherit_units_and_transform(other);
    if (!other.is_a(element_kind::pattern)) return;
    auto& from = static_cast<pattern_element&>(other);
    double* own[4] = {&x_, &y_, &width_, &height_};
    const double theirs[4] = {from.x_, from.y_, from.width_, from.height_};
    for (int k = 0; k < 4; ++k) {
        if (!given_[k] && from.given_[k]) {
            *own[k] = theirs[k];
            given_[k] = true;
        }
    }
    if (!has_view_box_ && from.has_view_box_) {
        view_box_ = from.view_box_;
        has_view_box_ = true;
    }
    if (!has_aspect_ && from.has_aspect_) {
        aspect_ = from.aspect_;
        has_aspect_ = true;
    }
    // The referenced content stands in only for a pattern without content
    // of its own.
    if (subtree_span() > 0) return;
    if (!has_area(content_box_)) {
        const agg::rect_d box = has_area(from.content_box_) ? from.content_box_ : from.measure_content();
        if (has_area(box)) content_box_ = box;
    }
    if (!content_ && from.content_) content_ = from.content_;
}

void pattern_element::prepare(visit_context& context)
{
    if (set_up()) return;
    set_up_once(context);
    if (!has_area(content_box_)) content_box_ = measure_content();
    if (!content_ && subtree_span() > 0 && has_area(content_box_)) content_ = compile_content();
    prepared_ = content_ != nullptr && has_area(content_box_);
}

agg::rect_d pattern_element::measure_content()
{
    bbox_canvas measure;
    resolve_context resolve(visit_mode::resolve_bounds, measure);
    if (parent()) parent()->visit_ancestors(resolve);
    if (!measure.has_tables()) return agg::rect_d(0, 0, -1, -1);
    measure.set_base_transform(agg::trans_affine());
    walk_guard guard(*this);
    visit_children(measure);
    return measure.box();
}

std::shared_ptr<const render_tree> pattern_element::compile_content()
{
    render_tree_builder builder;
    {
        tree_compiler compiler(builder, visit_mode::paint);
        resolve_context resolve(visit_mode::resolve_paint, compiler);
        if (parent()) parent()->visit_ancestors(resolve);
        if (!compiler.has_tables()) return nullptr;
        walk_guard guard(*this);
        visit_children(compiler);
    }
    return builder.finish();
}

} // namespace dorlin
