#include "effects/req_filter.hpp"

#include "effects/filter_element.hpp"
#include "render/path_extent.hpp"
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
bool region_fractions(const filter_element& e, const agg::rect_d& b, box& f)
{
    if (e.region_units() == effect_units::object_bounding_box) {
        f = {e.x(), e.y(), e.x() + e.width(), e.y() + e.height()};
        return true;
    }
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

bool is_translation(const agg::trans_affine& m)
{
    const double e = 1e-14;
    return std::fabs(m.sx - 1.0) <= e && std::fabs(m.shy) <= e && std::fabs(m.shx) <= e && std::fabs(m.sy - 1.0) <= e;
}

// A box that holds the region whatever the element's exact device bounds
// are: those lie within its untransformed box moved to the device, and the
// region reaches beyond them by the fractions' share of their size. Used
// to pass by effects far from the canvas without measuring their element.
box outer_region(const agg::rect_d& user_box, const agg::trans_affine& to_device, const box& f)
{
    path_box d = path_box{user_box.x1, user_box.y1, user_box.x2, user_box.y2}.transformed(to_device);
    const double w = d.x2 - d.x1, h = d.y2 - d.y1;
    return {d.x1 + std::min(f.x1, 0.0) * w, d.y1 + std::min(f.y1, 0.0) * h, d.x2 + std::max(f.x2 - 1.0, 0.0) * w,
            d.y2 + std::max(f.y2 - 1.0, 0.0) * h};
}

// Slack for the outer region: rounding to whole pixels and the rounding of
// boxes moved through nested transforms.
constexpr double outer_slack = 2.0;

} // namespace

bool req_filter::may_reach_canvas(const filter_element& effect, const effect_application& place)
{
    const effect_target& target = place.target();
    box f;
    if (!region_fractions(effect, target.box, f)) return false;
    agg::trans_affine to_device = target.transform;
    to_device *= place.base();
    const box outer = outer_region(target.box, to_device, f);
    if (!outer.finite()) return true;
    rendering_buffer& pixels = place.canvas().target();
    return outer.x2 >= -outer_slack && outer.y2 >= -outer_slack && outer.x1 <= double(pixels.width()) + outer_slack &&
           outer.y1 <= double(pixels.height()) + outer_slack;
}

req_filter::req_filter(const filter_element& effect, const effect_application& place)
    : effect_(effect), place_(place), context_transform_(place.base())
{
    const effect_target& target = place.target();
    box f;
    if (!region_fractions(effect, target.box, f)) return;
    agg::trans_affine to_device = target.transform;
    to_device *= place.base();

    // Bounds under a pure translation are the untransformed ones moved.
    agg::rect_d d;
    if (is_translation(to_device)) {
        d = target.box;
        to_device.transform(&d.x1, &d.y1);
        to_device.transform(&d.x2, &d.y2);
    } else {
        d = place.target_bounds(to_device);
    }
    if (!(d.x1 <= d.x2 && d.y1 <= d.y2)) return;
    const double dw = d.x2 - d.x1, dh = d.y2 - d.y1;
    box g{d.x1 + f.x1 * dw, d.y1 + f.y1 * dh, d.x1 + f.x2 * dw, d.y1 + f.y2 * dh};

    if (!limit_region(g, place.canvas().draw_area(), effect.region_scale())) return;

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
    if (effect.content_units() == effect_units::object_bounding_box) units = unit_square_onto(target.box);
    primitive_transform_ = units;
    primitive_transform_ *= target.transform;
    primitive_transform_ *= context_transform_;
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
        : canvas(image.rbuf(), agg::rect_d(0, 0, image.width(), image.height()), rgba8(0, 0, 0, 0),
                 below.gamma_exponent())
    {
        canvas.set_contour_width(below.contour_width());
        canvas.set_curve_culling(below.curve_culling());
    }
    raster_canvas canvas;
};

} // namespace

std::unique_ptr<image_buffer> req_filter::rendered_element()
{
    std::unique_ptr<owned_image> image = blank_image();
    if (!image) return nullptr;
    offscreen off(*image, place_.canvas());
    place_.draw_element(off.canvas, context_transform_);
    return image;
}

std::unique_ptr<image_buffer> req_filter::rendered_content()
{
    std::unique_ptr<owned_image> image = blank_image();
    if (!image) return nullptr;
    offscreen off(*image, place_.canvas());
    off.canvas.set_clip_mode(effect_.is_a("clipPath"));
    place_.draw_content(off.canvas, primitive_transform_);
    return image;
}

std::unique_ptr<image_buffer> req_filter::background_view()
{
    rendering_buffer& below = place_.canvas().target();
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
