#include "paint/pattern_element.hpp"

#include "document/document_loader.hpp"
#include "elements/visit_context.hpp"
#include "paint/gradient_lengths.hpp"
#include "paint/pattern_paint.hpp"
#include "render/wrap_interpolator.hpp"
#include "render/bbox_canvas.hpp"
#include "elements/tree_compiler.hpp"
#include "render/raster_canvas.hpp"
#include "render/tree_renderer.hpp"

#include <cmath>
#include <cstring>
#include <new>

namespace dorlin {

namespace {

constexpr int subpixel_scale = wrap_interpolator::subpixel_scale;
// Bounding-box content is rendered at 256 pixels per box unit at least.
constexpr double box_content_pixels = 256.0;
constexpr double width_epsilon = 1e-9;
// Periods and offsets beyond this exceed every image and position.
constexpr double repeat_limit = double(1 << 30);

// A box of zero width or height still passes; only one turned inside out, such as (0, 0, -1, -1),
// stands for no content.
bool has_area(const agg::rect_d& r) { return r.x1 <= r.x2 && r.y1 <= r.y2; }

// 1/256 units, halves away from zero; not a number counts as 0.
int fixed(double v)
{
    v *= subpixel_scale;
    if (!(v == v)) return 0;
    if (v > repeat_limit) v = repeat_limit;
    if (v < -repeat_limit) v = -repeat_limit;
    return agg::iround(v);
}

// The corner (u, v) of the unit square on the element's box.
void onto_box(const agg::rect_d& box, double& x, double& y)
{
    x = box.x1 + x * (box.x2 - box.x1);
    y = box.y1 + y * (box.y2 - box.y1);
}

} // namespace

pattern_element::pattern_element(element* parent, int depth) : paint_server(parent, depth) {}

void pattern_element::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (std::strcmp(name, "patternUnits") == 0) read_units(value, units_);
    else if (std::strcmp(name, "patternContentUnits") == 0) read_units(value, content_units_);
    else if (std::strcmp(name, "patternTransform") == 0) read_user_transform(value);
    else if (std::strcmp(name, "xlink:href") == 0) set_reference(loader.resolve_reference(value));
    else if (!read_gradient_length({{"x", &x_}, {"y", &y_}, {"width", &width_}, {"height", &height_}}, name, value))
        paint_server::set_attribute(loader, name, value);
}

bool pattern_element::is_a(const char* kind) const
{
    return std::strcmp(kind, "pattern") == 0 || paint_server::is_a(kind);
}

agg::rect_d pattern_element::written_tile() const
{
    // A zero side yields a rectangle turned inside out, a kind that pattern_cell::fit turns down.
    if (width_ != 0 && height_ != 0) return agg::rect_d(x_, y_, x_ + width_, y_ + height_);
    return agg::rect_d(x_, y_, x_ - 1, y_ - 1);
}

void pattern_element::set_box(const agg::rect_d& box)
{
    tile_ = written_tile();
    if (units_ == box_units) {
        onto_box(box, tile_.x1, tile_.y1);
        onto_box(box, tile_.x2, tile_.y2);
    }
    set_box_matrix(content_units_ == box_units ? ~box_mapping(box) : agg::trans_affine());
}

void pattern_element::reset_box()
{
    tile_ = written_tile();
    set_box_matrix(agg::trans_affine());
}

std::shared_ptr<const paint_source> pattern_element::make_paint(double opacity)
{
    if (!prepared()) return nullptr;
    // The tile's corners in content units, then in image pixels.
    double cx1 = tile_.x1, cy1 = tile_.y1, cx2 = tile_.x2, cy2 = tile_.y2;
    box_matrix().transform(&cx1, &cy1);
    box_matrix().transform(&cx2, &cy2);
    double ix1 = cx1, iy1 = cy1, ix2 = cx2, iy2 = cy2;
    geometry_matrix().transform(&ix1, &iy1);
    geometry_matrix().transform(&ix2, &iy2);
    pattern_repeat repeat;
    repeat.period_x = fixed(std::fabs(ix2 - ix1));
    repeat.period_y = fixed(std::fabs(iy2 - iy1));
    // The content's origin sits on the tile's corner: a point as far from
    // the corner as a content point is from the origin samples that point.
    repeat.offset_x = -fixed(cx1 * scale_);
    repeat.offset_y = -fixed(cy1 * scale_);

    std::shared_ptr<const pattern_image> image = image_;
    if (image_ && opacity != image_->applied_opacity()) image = image_->with_opacity(opacity);
    return std::make_shared<pattern_paint>(matrices(), repeat, std::move(image));
}

void pattern_element::inherit(visit_context&, paint_server& other)
{
    inherit_units_and_transform(other);
    if (!other.is_a("pattern")) return;
    auto& from = static_cast<pattern_element&>(other);
    if (from.width_ > 0 && from.height_ > 0) {
        x_ = from.x_;
        y_ = from.y_;
        width_ = from.width_;
        height_ = from.height_;
        tile_ = written_tile();
    }
    // The referenced content stands in only for a pattern without content
    // of its own.
    if (subtree_span() > 0) return;
    if (!has_area(content_box_)) {
        const agg::rect_d box = has_area(from.content_box_) ? from.content_box_ : from.measure_content();
        if (has_area(box)) content_box_ = box;
    }
    if (!image_ && from.image_) {
        image_ = from.image_;
        scale_ = from.scale_;
    }
}

void pattern_element::prepare(visit_context& context)
{
    if (set_up()) return;
    set_up_once(context);
    if (!has_area(content_box_)) content_box_ = measure_content();

    if (!image_) {
        scale_ = 1.0;
        if (content_units_ == box_units) {
            const double w = content_box_.x2 - content_box_.x1;
            if (w > 1.0) scale_ = box_content_pixels;
            else if (w > width_epsilon) scale_ = box_content_pixels / w;
            else scale_ = width_epsilon;
        }
    }
    agg::trans_affine a;
    if (has_area(content_box_)) {
        a = agg::trans_affine_scaling(1.0 / scale_);
        a *= agg::trans_affine_translation(content_box_.x1, content_box_.y1);
        a.invert();
    }
    set_geometry_matrix(a);

    if (!image_ && subtree_span() > 0 && has_area(content_box_)) {
        const double w = std::floor(scale_ * (content_box_.x2 - content_box_.x1) + 0.5);
        const double h = std::floor(scale_ * (content_box_.y2 - content_box_.y1) + 0.5);
        if (pattern_image::allowed(w, h)) {
            try {
                image_ = std::make_shared<pattern_image>(unsigned(w), unsigned(h));
                render_content(a);
                image_->keep_rendered();
            } catch (...) {
                // A failed allocation ends the load; a half-drawn image must
                // not stand for the pattern if the element is asked again.
                image_.reset();
                throw;
            }
        }
    }
    prepared_ = image_ && image_->rbuf().height() >= 1;
}

agg::rect_d pattern_element::measure_content()
{
    bbox_canvas measure;
    resolve_context resolve(visit_mode::resolve_bounds, measure);
    if (parent()) parent()->visit_ancestors(resolve);
    // This box fails has_area, so prepare compiles nothing from it and leaves the pattern
    // unprepared.
    if (!measure.has_tables()) return agg::rect_d(0, 0, -1, -1);
    // Set after the ancestors' visit, so that the box is measured from the identity whatever
    // transform they left.
    measure.set_base_transform(agg::trans_affine());
    walk_guard guard(*this);
    visit_children(measure);
    return measure.box();
}

void pattern_element::render_content(const agg::trans_affine& image_matrix)
{
    // The content is compiled on its own, resolved from the pattern's
    // ancestors, and drawn once into the image.
    render_tree_builder builder;
    {
        tree_compiler compiler(builder, visit_mode::paint);
        resolve_context resolve(visit_mode::resolve_paint, compiler);
        if (parent()) parent()->visit_ancestors(resolve);
        if (!compiler.has_tables()) return;
        walk_guard guard(*this);
        visit_children(compiler);
    }
    const std::unique_ptr<render_tree> content = builder.finish();
    rendering_buffer& pixels = image_->pixels().rbuf();
    raster_canvas target(pixels, agg::rect_d(0, 0, pixels.width(), pixels.height()), rgba8(0, 0, 0, 0));
    tree_renderer(*content, target).render(image_matrix);
}

} // namespace dorlin
