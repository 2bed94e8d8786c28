#include "effects/req_filter.hpp"

#include "effects/filter_element.hpp"
#include "elements/graphic_element.hpp"
#include "render/raster_canvas.hpp"
#include "syntax/exception.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace dorlin {

named_buffer::named_buffer(const char* name, std::unique_ptr<image_buffer> image) : image_(std::move(image))
{
    std::snprintf(name_, sizeof name_, "%s", name);
}

namespace {

struct box {
    double x1, y1, x2, y2;
    bool finite() const { return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2); }
};

bool has_area(const agg::rect_d& b)
{
    return std::isfinite(b.x1) && std::isfinite(b.y1) && std::isfinite(b.x2) && std::isfinite(b.y2) && b.x1 < b.x2 &&
           b.y1 < b.y2;
}

// The effect's region as fractions of the element's bounding box. A region
// in user space needs a box with area to be expressed that way; without
// one the element has no region, as in bounding-box units.
bool region_fractions(const filter_element& e, graphic_element& target, box& f)
{
    if (e.region_units() == effect_units::object_bounding_box) {
        f = {e.x(), e.y(), e.x() + e.width(), e.y() + e.height()};
        return true;
    }
    const agg::rect_d b = target.bounding_box();
    if (!has_area(b)) return false;
    const double w = b.x2 - b.x1, h = b.y2 - b.y1;
    f = {(e.x() - b.x1) / w, (e.y() - b.y1) / h, (e.x() + e.width() - b.x1) / w, (e.y() + e.height() - b.y1) / h};
    return true;
}

// The unit square onto a box.
agg::trans_affine unit_square_onto(const agg::rect_d& b)
{
    return agg::trans_affine(b.x2 - b.x1, 0.0, 0.0, b.y2 - b.y1, b.x1, b.y1);
}

// No buffer reaches further than `scale` times the canvas's draw area about
// its centre, nor grows longer than the bound; false when nothing is left.
bool limit_region(box& g, const agg::rect_d& area, double scale)
{
    const double cx = (area.x1 + area.x2) / 2, cy = (area.y1 + area.y2) / 2;
    const double hw = std::fmin(scale * (area.x2 - area.x1), req_filter::max_region_side) / 2;
    const double hh = std::fmin(scale * (area.y2 - area.y1), req_filter::max_region_side) / 2;
    g.x1 = std::max(g.x1, cx - hw);
    g.y1 = std::max(g.y1, cy - hh);
    g.x2 = std::min(g.x2, cx + hw);
    g.y2 = std::min(g.y2, cy + hh);
    return g.finite() && g.x2 > g.x1 && g.y2 > g.y1;
}

} // namespace

req_filter::req_filter(filter_element& effect, graphic_element& target, raster_canvas& on)
    : visit_context(visit_mode::filter), effect_(effect), target_(target), canvas_(on),
      context_transform_(on.base_transform())
{
    find_tables_context tables(*this);
    target.visit_ancestors(tables);

    box f;
    if (!region_fractions(effect, target, f)) return;
    agg::trans_affine to_device = target.transform();
    to_device *= on.base_transform();
    const agg::rect_d d = target.bounding_box(to_device, false);
    if (!(d.x1 <= d.x2 && d.y1 <= d.y2)) return;
    const double dw = d.x2 - d.x1, dh = d.y2 - d.y1;
    box g{d.x1 + f.x1 * dw, d.y1 + f.y1 * dh, d.x1 + f.x2 * dw, d.y1 + f.y2 * dh};

    if (!limit_region(g, on.draw_area(), effect.region_scale())) return;

    region_.x = int(std::round(g.x1));
    region_.y = int(std::round(g.y1));
    region_.w = std::max(0, int(std::round(g.x2 - g.x1)));
    region_.h = std::max(0, int(std::round(g.y2 - g.y1)));
    // Buffer pixel (0, 0) is target pixel (x, y): the offscreen drawing
    // stays on the target's pixel grid, so an element looks the same drawn
    // through an effect or not, and the same on every tile.
    context_transform_.tx -= region_.x;
    context_transform_.ty -= region_.y;

    agg::trans_affine units;
    if (effect.content_units() == effect_units::object_bounding_box) units = unit_square_onto(target.bounding_box());
    primitive_transform_ = units;
    primitive_transform_ *= target.transform();
    primitive_transform_ *= context_transform_;
}

bool req_filter::running(const filter_element& e) const
{
    return std::find(running_.begin(), running_.end(), &e) != running_.end();
}

void req_filter::set_running(const filter_element& e, bool on)
{
    if (on) running_.push_back(&e);
    else running_.erase(std::remove(running_.begin(), running_.end(), &e), running_.end());
}

named_buffer& req_filter::buffer(const char* name)
{
    for (auto& b : buffers_)
        if (b->image() && std::strcmp(b->name(), name) == 0) return *b;
    return add(name);
}

named_buffer& req_filter::add(const char* name)
{
    std::unique_ptr<image_buffer> image = make_image(name);
    if (!image) throw svg::exception("req_filter::add: itermediate buffer for : '%s' has not been created.", name);
    buffers_.push_back(std::make_unique<named_buffer>(name, std::move(image)));
    return *buffers_.back();
}

std::unique_ptr<image_buffer> req_filter::make_image(const char* name)
{
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    if (is("") || is("SourceGraphic")) return rendered_element();
    if (is("#clip") || is("#mask")) return rendered_content();
    if (is("BackgroundImage")) return background_view();
    if (is("SourceAlpha")) return alpha_of(*buffer("SourceGraphic").image());
    if (is("BackgroundAlpha")) return alpha_of(*buffer("BackgroundImage").image());
    return blank_image();
}

std::unique_ptr<owned_image> req_filter::blank_image() const
{
    try {
        return std::make_unique<owned_image>(unsigned(region_.w), unsigned(region_.h));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

// An offscreen canvas over a buffer, drawing as the canvas below does.
struct offscreen {
    offscreen(image_buffer& image, const raster_canvas& below)
        : canvas(image.rbuf(), agg::rect_d(0, 0, image.width(), image.height()), rgba8(0, 0, 0, 0))
    {
        canvas.set_gamma(below.gamma_exponent());
        canvas.set_contour_width(below.contour_width());
        canvas.set_path_storage(below.path_storage_in_use());
    }
    // Resolves the presentation state of `e` into the canvas; false when
    // the walk up found no document.
    bool resolve(element& e)
    {
        resolve_context resolve(visit_mode::resolve_paint, canvas);
        e.visit_ancestors(resolve);
        return canvas.has_tables();
    }
    raster_canvas canvas;
};

} // namespace

std::unique_ptr<image_buffer> req_filter::rendered_element()
{
    std::unique_ptr<owned_image> image = blank_image();
    if (!image) return nullptr;
    offscreen off(*image, canvas_);
    if (off.resolve(target_)) {
        off.canvas.set_current_effect(effect_.index());
        off.canvas.set_clip_mode(target_.is_a("clipPath"));
        off.canvas.set_base_transform(context_transform_);
        target_.visit(off.canvas);
    }
    return image;
}

std::unique_ptr<image_buffer> req_filter::rendered_content()
{
    std::unique_ptr<owned_image> image = blank_image();
    if (!image) return nullptr;
    offscreen off(*image, canvas_);
    if (off.resolve(effect_)) {
        off.canvas.set_clip_mode(effect_.is_a("clipPath"));
        off.canvas.set_base_transform(primitive_transform_);
        effect_.draw_content(off.canvas);
    }
    return image;
}

std::unique_ptr<image_buffer> req_filter::background_view()
{
    rendering_buffer& below = canvas_.target();
    if (region_.x >= 0 && region_.y >= 0) {
        // Outside the target the view stays empty; cut at the right or the
        // bottom it is smaller, and its pixels are still in place.
        auto view = std::make_unique<image_buffer>();
        view->view_of(below, region_.x, region_.y, region_.x + region_.w - 1, region_.y + region_.h - 1);
        return view;
    }
    // A view cut at the left or the top would start at the target's edge
    // and shift every pixel; a copy keeps buffer pixel (j, i) on target
    // pixel (x + j, y + i) and leaves the rest transparent.
    std::unique_ptr<owned_image> copy = blank_image();
    if (!copy) return nullptr;
    const int x1 = std::max(region_.x, 0), x2 = std::min(region_.x + region_.w, int(below.width()));
    const int y1 = std::max(region_.y, 0), y2 = std::min(region_.y + region_.h, int(below.height()));
    for (int y = y1; y < y2 && x1 < x2; ++y)
        std::memcpy(copy->rbuf().row_ptr(y - region_.y) + (x1 - region_.x) * bytes_per_pixel,
                    below.row_ptr(y) + x1 * bytes_per_pixel, std::size_t(x2 - x1) * bytes_per_pixel);
    return copy;
}

std::unique_ptr<image_buffer> req_filter::alpha_of(image_buffer& source)
{
    std::unique_ptr<owned_image> image = blank_image();
    if (!image) return nullptr;
    constexpr int alpha = agg::order_bgra::A;
    const int w = std::min(region_.w, int(source.width()));
    const int h = std::min(region_.h, int(source.height()));
    for (int i = 0; i < h; ++i) {
        const agg::int8u* from = source.rbuf().row_ptr(i);
        agg::int8u* to = image->rbuf().row_ptr(i);
        for (int j = 0; j < w; ++j) to[j * bytes_per_pixel + alpha] = from[j * bytes_per_pixel + alpha];
    }
    return image;
}

} // namespace dorlin
