#include "document/elements/structure/group_element.hpp"

#include "document/loader_services.hpp"
#include "document/canvas_state.hpp"
#include "base/viewport_mapping.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

unsigned group_element::render(canvas& target)
{
    if (!display()) return unsigned(last_index() + 1);
    canvas_state own(target, *this);
    return target.resolves_only() ? unsigned(last_index() + 1) : visit_children(target);
}

unsigned defs_element::visit(visit_context& context)
{
    if (context.draws()) return unsigned(last_index() + 1);
    return group_element::visit(context);
}

namespace {

// Proportions closer than this, relatively, are the same.
constexpr double proportion_epsilon = 1e-9;

// A percentage size on an svg element counts as not given.
double size_length(const char* value)
{
    bool relative = false;
    double v = to_length(value, &relative);
    return relative ? 0.0 : v;
}

} // namespace

void svg_element::set_attribute(loader_services& loader, const char* name, const char* value)
{
    // Percentages of the viewport are of the parent's.
    auto port_length = [&](length_axis axis) { return to_length(value, loader.length_basis_for(*this), axis); };
    if (std::strcmp(name, "x") == 0) x_ = port_length(length_axis::horizontal);
    else if (std::strcmp(name, "y") == 0) y_ = port_length(length_axis::vertical);
    else if (std::strcmp(name, "width") == 0) {
        width_ = size_length(value);
        port_width_ = port_length(length_axis::horizontal);
        width_given_ = true;
    } else if (std::strcmp(name, "height") == 0) {
        height_ = size_length(value);
        port_height_ = port_length(length_axis::vertical);
        height_given_ = true;
    } else if (std::strcmp(name, "viewBox") == 0) {
        // Text that isn't four numbers is ignored; a box without area shows
        // nothing, so the element draws nothing.
        has_view_box_ = read_view_box(value, box_);
        if (has_view_box_ && !box_.shows_something()) {
            has_view_box_ = false;
            set_display(false);
        }
    } else if (std::strcmp(name, "preserveAspectRatio") == 0) ratio_ = read_aspect_ratio(value);
    else if (std::strcmp(name, "overflow") == 0)
        clips_ = std::strcmp(value, "visible") != 0 && std::strcmp(value, "auto") != 0;
    // An svg places its content through its viewport, never by a transform
    // of its own; its presentation attributes apply and inherit as a g's.
    else if (std::strcmp(name, "transform") == 0 || std::strcmp(name, "transform-origin") == 0 ||
             std::strcmp(name, "transform-box") == 0)
        return;
    else group_element::set_attribute(loader, name, value);
}

void svg_element::end_element(loader_services& loader)
{
    if (!outermost()) {
        // A size not given is the whole of the enclosing viewport.
        const length_basis around = loader.length_basis_for(*this);
        if (!width_given_) port_width_ = around.viewport_width;
        if (!height_given_) port_height_ = around.viewport_height;
        map_viewport();
    } else if (width_ > 0 && height_ > 0 && has_view_box_ && !ratio_.stretch &&
               std::fabs(width_ * box_.height - height_ * box_.width) > proportion_epsilon * width_ * box_.height) {
        // A viewport of other proportions than its view box frames the
        // texture itself, the view box placed in it as preserveAspectRatio
        // says. Where the proportions agree (or the box is stretched) the
        // view box alone frames it, which maps the drawing the same way.
        frames_viewport_ = true;
        set_transform(viewport_mapping(box_, agg::rect_d(0, 0, width_, height_), ratio_));
    }
    group_element::end_element(loader);
}

void svg_element::map_viewport()
{
    port_ = agg::rect_d(x_, y_, x_ + port_width_, y_ + port_height_);
    set_transform(has_view_box_ ? viewport_mapping(box_, port_, ratio_) : agg::trans_affine_translation(x_, y_));
}

svg_element::placed_viewport svg_element::place_for_use(double width, double height)
{
    const placed_viewport saved{port_, transform(), used_};
    // The outermost svg is the texture's viewport, which no use resizes.
    if (outermost()) return saved;
    const double own_width = port_width_, own_height = port_height_;
    if (width > 0) port_width_ = width;
    if (height > 0) port_height_ = height;
    map_viewport();
    port_width_ = own_width;
    port_height_ = own_height;
    used_ = true;
    return saved;
}

void svg_element::restore_placement(const placed_viewport& saved)
{
    port_ = saved.port;
    set_transform(saved.transform);
    used_ = saved.used;
}

unsigned symbol_element::visit(visit_context& context)
{
    if (context.draws()) {
        if (!used()) return unsigned(last_index() + 1);
        return group_element::visit(context);
    }
    return svg_element::visit(context);
}

unsigned svg_element::render(canvas& target)
{
    // The outermost svg's viewport is the texture square, which frames
    // the drawing already; so is that of a document a wrapper reads.
    bool nested = false;
    for (const element* p = parent(); p && !nested; p = p->parent()) nested = p->is_a(element_family::viewport);
    nested = nested || used_;
    if (!nested || !clips_ || !display()) return group_element::render(target);
    target.begin_viewport_clip(port_);
    const unsigned next = group_element::render(target);
    target.end_viewport_clip();
    return next;
}

unsigned svg_element::visit(visit_context& context)
{
    if (context.mode() != visit_mode::measure) return group_element::visit(context);
    canvas* target = context.target_canvas();
    const bool sized = target && display() && width_ > 0 && height_ > 0 && x_ == 0 && y_ == 0;
    if (target && display() && frames_viewport_) {
        target->report_document_size(width_, height_);
        target->report_document_box(agg::rect_d(0, 0, width_, height_));
    } else if (target && display() && outermost() && has_view_box_) {
        // Beside the box that frames the texture, for what reads the
        // document's own width and height; first, since sizes reported
        // after the box don't count.
        if (sized) target->report_document_size(width_, height_);
        target->report_document_box(agg::rect_d(box_.x, box_.y, box_.x + box_.width, box_.y + box_.height));
    } else if (sized) {
        target->report_document_size(width_, height_);
    }
    return visit_children(context);
}

bool nearest_viewport_size(const element& e, double& width, double& height)
{
    for (const element* up = e.parent(); up; up = up->parent()) {
        const auto* viewport = kind_cast<const svg_element>(up, element_family::viewport);
        if (viewport && viewport->viewport_width() > 0 && viewport->viewport_height() > 0) {
            width = viewport->viewport_width();
            height = viewport->viewport_height();
            return true;
        }
    }
    return false;
}

} // namespace dorlin
