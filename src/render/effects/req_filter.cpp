#include "render/effects/req_filter.hpp"

#include "render/effects/effect_steps.hpp"
#include "render/effects/effect_work.hpp"
#include "render/effects/pixel_values.hpp"
#include "render/effect_budget.hpp"
#include "base/path_extent.hpp"
#include "render/raster_canvas.hpp"
#include "base/exception.hpp"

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
bool region_fractions(const effect_frame& e, const agg::rect_d& b, box& f)
{
    if (e.region_units == effect_units::object_bounding_box) {
        f = {e.x, e.y, e.x + e.width, e.y + e.height};
        return true;
    }
    if (!has_area(b)) return false;
    const double w = b.x2 - b.x1, h = b.y2 - b.y1;
    f = {(e.x - b.x1) / w, (e.y - b.y1) / h, (e.x + e.width - b.x1) / w, (e.y + e.height - b.y1) / h};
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

// The region of an effect that has none of its own: what the element
// draws, a pixel wider for the antialiased edge, else the whole draw area.
agg::rect_d drawing_region(const effect_application& place)
{
    agg::rect_d d;
    if (!place.drawn_bounds(d)) return place.canvas().draw_area();
    return agg::rect_d(std::floor(d.x1) - 1.0, std::floor(d.y1) - 1.0, std::ceil(d.x2) + 1.0, std::ceil(d.y2) + 1.0);
}

} // namespace

path_box req_filter::grown_by_reach(const effect_frame& frame, const agg::trans_affine& to_device,
                                    const path_box& drawn)
{
    const double* r = frame.reach;
    if (r[0] == 0.0 && r[1] == 0.0 && r[2] == 0.0 && r[3] == 0.0) return drawn;
    // Every move within the reach's rectangle, taken to the device.
    path_box moves;
    for (const double x : {-r[0], r[2]})
        for (const double y : {-r[1], r[3]})
            moves.add(to_device.sx * x + to_device.shx * y, to_device.shy * x + to_device.sy * y);
    return {drawn.x1 + std::min(0.0, moves.x1), drawn.y1 + std::min(0.0, moves.y1), drawn.x2 + std::max(0.0, moves.x2),
            drawn.y2 + std::max(0.0, moves.y2)};
}

bool req_filter::outer_device_region(const effect_frame& frame, const effect_target& target,
                                     const agg::trans_affine& base, path_box& outer)
{
    box f;
    if (!region_fractions(frame, target.box, f)) return false;
    agg::trans_affine to_device = target.transform;
    to_device *= base;
    const box b = outer_region(target.box, to_device, f);
    outer = path_box{b.x1, b.y1, b.x2, b.y2};
    return true;
}

bool req_filter::may_reach_canvas(const effect_frame& frame, const effect_application& place)
{
    if (frame.region_is_drawing) {
        agg::rect_d drawn;
        if (!place.drawn_bounds(drawn)) return true;
        agg::trans_affine to_device = place.target().transform;
        to_device *= place.base();
        const path_box d = grown_by_reach(frame, to_device, {drawn.x1, drawn.y1, drawn.x2, drawn.y2});
        rendering_buffer& pixels = place.canvas().target();
        return d.x2 >= -outer_slack && d.y2 >= -outer_slack && d.x1 <= double(pixels.width()) + outer_slack &&
               d.y1 <= double(pixels.height()) + outer_slack;
    }
    path_box outer;
    if (!outer_device_region(frame, place.target(), place.base(), outer)) return false;
    if (!outer.finite()) return true;
    rendering_buffer& pixels = place.canvas().target();
    return outer.x2 >= -outer_slack && outer.y2 >= -outer_slack && outer.x1 <= double(pixels.width()) + outer_slack &&
           outer.y1 <= double(pixels.height()) + outer_slack;
}

req_filter::req_filter(const effect_frame& frame, const effect_application& place, const filter_plan* plan)
    : frame_(frame), place_(place), plan_(plan), budget_(place.canvas().effect_budget()),
      context_transform_(place.base())
{
    if (frame.region_is_drawing) {
        const agg::rect_d drawing = drawing_region(place);
        if (!runs_graph()) {
            place_region(drawing);
            return;
        }
        agg::trans_affine to_device = place.target().transform;
        to_device *= place.base();
        const path_box g = grown_by_reach(frame, to_device, {drawing.x1, drawing.y1, drawing.x2, drawing.y2});
        place_graph_region(agg::rect_d(g.x1, g.y1, g.x2, g.y2));
        return;
    }
    const effect_target& target = place.target();
    box f;
    if (!region_fractions(frame, target.box, f)) return;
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
    const agg::rect_d g(d.x1 + f.x1 * dw, d.y1 + f.y1 * dh, d.x1 + f.x2 * dw, d.y1 + f.y2 * dh);
    if (runs_graph()) place_graph_region(g);
    else place_region(g);
}

req_filter::~req_filter()
{
    // The buffers go before the reservation they were made under.
    results_.clear();
    buffers_.clear();
    budget_.release(reserved_);
}

namespace {

// Device coordinates are kept where whole pixels still fit an int.
constexpr double coordinate_bound = double(1 << 29);

int whole(double v) { return int(std::round(std::fmax(-coordinate_bound, std::fmin(coordinate_bound, v)))); }

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceil_div(int a, int b) { return -floor_div(-a, b); }

agg::trans_affine units_transform(const effect_frame& frame, const effect_target& target)
{
    agg::trans_affine units;
    if (frame.content_units == effect_units::object_bounding_box) units = unit_square_onto(target.box);
    units *= target.transform;
    return units;
}

} // namespace

void req_filter::place_region(const agg::rect_d& device_region)
{
    box g{device_region.x1, device_region.y1, device_region.x2, device_region.y2};
    if (!limit_region(g, place_.canvas().draw_area(), frame_.region_scale)) return;
    const int x = int(std::round(g.x1)), y = int(std::round(g.y1));
    const int w = std::max(0, int(std::round(g.x2 - g.x1))), h = std::max(0, int(std::round(g.y2 - g.y1)));
    if (w == 0 || h == 0) return;
    const pixel_rect r{x, y, x + w, y + h}; // exclusive right and bottom here
    // A coarse grid is anchored at the corner of the whole region, which
    // is the same for every tile, not at that of the part cut about the
    // canvas.
    choose_resolution(whole(device_region.x1), whole(device_region.y1), r, r);
}

void req_filter::place_graph_region(const agg::rect_d& g)
{
    if (!(std::isfinite(g.x1) && std::isfinite(g.y1) && std::isfinite(g.x2) && std::isfinite(g.y2))) return;
    // The whole filter region on the target's pixel grid, rounded as a
    // region always is: the same pixels whatever tile asks.
    const int x = whole(g.x1), y = whole(g.y1);
    const int w = whole(g.x2 - g.x1), h = whole(g.y2 - g.y1);
    if (w <= 0 || h <= 0) return;
    const pixel_rect full{x, y, x + w, y + h};

    // How far the canvas's pixels reach back through the steps: each step
    // widens what the ones after it need by its own reach.
    agg::trans_affine device = units_transform(frame_, place_.target());
    device *= place_.base();
    double rx = 0.0, ry = 0.0;
    for (const effect_step& s : plan_->steps) {
        const pixel_reach r = step_reach(s, device);
        rx = std::fmin(coordinate_bound, rx + (std::isfinite(r.x) ? std::fabs(r.x) : coordinate_bound));
        ry = std::fmin(coordinate_bound, ry + (std::isfinite(r.y) ? std::fabs(r.y) : coordinate_bound));
    }
    const agg::rect_d& area = place_.canvas().draw_area();
    const int ex = int(std::ceil(rx)), ey = int(std::ceil(ry));
    const pixel_rect part{std::max(full.x1, whole(std::floor(area.x1)) - ex),
                          std::max(full.y1, whole(std::floor(area.y1)) - ey),
                          std::min(full.x2, whole(std::ceil(area.x2)) + ex),
                          std::min(full.y2, whole(std::ceil(area.y2)) + ey)};
    if (part.x2 <= part.x1 || part.y2 <= part.y1) return;
    choose_resolution(x, y, full, part);
}

// `full` and `part` have exclusive right and bottom edges here.
void req_filter::choose_resolution(int origin_x, int origin_y, const pixel_rect& full, const pixel_rect& part)
{
    const std::size_t slots = plan_ && plan_->graph ? std::size_t(plan_->peak_buffers) : 2u;
    const std::size_t steps = plan_ ? std::max<std::size_t>(plan_->steps.size(), 1) : 1u;
    constexpr int coarsest = 1 << 20;
    constexpr unsigned min_side = 8;
    const int side = int(max_region_side);
    int f = plan_ && reads_background(*plan_) ? 1 : place_.canvas().effect_coarseness();
    int ox = part.x1, oy = part.y1;
    unsigned bw = 0, bh = 0;
    for (;;) {
        // Coarse pixels lie on a grid anchored at the region's corner.
        ox = origin_x + floor_div(part.x1 - origin_x, f) * f;
        oy = origin_y + floor_div(part.y1 - origin_y, f) * f;
        bw = unsigned(ceil_div(part.x2 - ox, f));
        bh = unsigned(ceil_div(part.y2 - oy, f));
        const std::size_t bytes = slots * bw * bh * bytes_per_pixel;
        const bool too_long = bw > unsigned(side) || bh > unsigned(side);
        // Past the budget an effect still gets a buffer of a few pixels a
        // side, from what the budget keeps back for that.
        const bool too_much = bytes > budget_.available() && (bw > min_side || bh > min_side);
        // A chain of thousands of steps over a large region would take
        // minutes a tile: past a bound on the pixels all steps together
        // work through, the effect is computed coarser too.
        const bool too_slow = double(steps) * bw * bh > max_step_pixels && (bw > min_side || bh > min_side);
        if ((!too_long && !too_much && !too_slow) || f >= coarsest) break;
        f *= 2;
    }
    region_ = {part.x1, part.y1, part.x2 - part.x1, part.y2 - part.y1};
    coarse_ = f;
    origin_x_ = ox;
    origin_y_ = oy;
    buffer_w_ = bw;
    buffer_h_ = bh;
    whole_area_ = {floor_div(full.x1 - ox, f), floor_div(full.y1 - oy, f), ceil_div(full.x2 - ox, f) - 1,
                   ceil_div(full.y2 - oy, f) - 1};
    filter_area_ = {std::max(0, whole_area_.x1), std::max(0, whole_area_.y1), std::min(int(bw) - 1, whole_area_.x2),
                    std::min(int(bh) - 1, whole_area_.y2)};
    reserved_ = slots * bw * bh * bytes_per_pixel;
    budget_.reserve(reserved_);

    // Buffer pixel (0, 0) is target pixel (ox, oy): the offscreen drawing
    // stays on the target's pixel grid, so an element looks the same drawn
    // through an effect or not, and the same on every tile.
    context_transform_.tx -= ox;
    context_transform_.ty -= oy;
    if (f > 1) context_transform_ *= agg::trans_affine_scaling(1.0 / f);
    primitive_transform_ = units_transform(frame_, place_.target());
    primitive_transform_ *= context_transform_;
    agg::trans_affine user = place_.target().transform;
    user *= context_transform_;
    user_scale_ = std::sqrt(std::fabs(user.determinant()));
}

void req_filter::run()
{
    if (!plan_) return;
    if (!plan_->graph) {
        for (const effect_step& s : plan_->steps) run_step(*this, s);
        return;
    }
    const int n = int(plan_->steps.size());
    results_.resize(std::size_t(n));
    const std::vector<pixel_rect> demanded = demanded_areas();
    for (int i = 0; i < n; ++i) {
        step_ = i;
        const effect_step& s = plan_->steps[std::size_t(i)];
        step_area_ = intersect(step_subregion(s), demanded[std::size_t(i)]);
        step_extent_ = step_extent(s);
        run_step(*this, s);
        // Nothing of a result lies outside its subregion.
        clear_outside(output(), step_area_);
        results_[std::size_t(i)]->area = step_area_;
        // Results no later step reads are let go at once.
        for (int k = 0; k <= i; ++k)
            if (results_[std::size_t(k)] && plan_->last_use[std::size_t(k)] <= i) results_[std::size_t(k)].reset();
    }
    step_ = -1;
}

std::vector<pixel_rect> req_filter::demanded_areas() const
{
    const std::size_t n = plan_->steps.size();
    const pixel_rect whole_buffer{0, 0, int(buffer_w_) - 1, int(buffer_h_) - 1};
    std::vector<pixel_rect> demanded(n, pixel_rect{0, 0, -1, -1});
    if (n == 0) return demanded;
    // A coarse result is resampled onto the canvas from the pixels about
    // each one: it is computed whole.
    if (coarse_ > 1) {
        std::fill(demanded.begin(), demanded.end(), whole_buffer);
        return demanded;
    }
    const agg::rect_d& area = place_.canvas().draw_area();
    demanded[n - 1] = intersect(whole_buffer, {whole(std::floor(area.x1)) - origin_x_ - 1,
                                               whole(std::floor(area.y1)) - origin_y_ - 1,
                                               whole(std::ceil(area.x2)) - origin_x_ + 1,
                                               whole(std::ceil(area.y2)) - origin_y_ + 1});
    // Later steps first: what a step needs of its inputs is what is needed
    // of it, grown by its reach (a pixel more for the rounding of reaches
    // to whole pixels).
    for (std::size_t i = n; i-- > 0;) {
        const pixel_rect& need = demanded[i];
        if (need.empty()) continue;
        const effect_step& s = plan_->steps[i];
        const pixel_reach r = step_reach(s, primitive_transform_);
        const double bound = double(std::max(buffer_w_, buffer_h_));
        const int rx = int(std::ceil(std::fmin(bound, std::isfinite(r.x) ? std::fabs(r.x) : bound))) + 1;
        const int ry = int(std::ceil(std::fmin(bound, std::isfinite(r.y) ? std::fabs(r.y) : bound))) + 1;
        const pixel_rect grown = reads_whole_input(s)
                                     ? whole_buffer
                                     : intersect(whole_buffer, {need.x1 - rx, need.y1 - ry, need.x2 + rx, need.y2 + ry});
        for (int from : plan_->inputs[i])
            if (from >= 0) demanded[std::size_t(from)] = united(demanded[std::size_t(from)], grown);
    }
    return demanded;
}

image_buffer& req_filter::outcome()
{
    if (runs_graph() && !results_.empty() && results_.back()) return *in_space(*results_.back(), color_space::srgb).image();
    return *buffer("").image();
}

void req_filter::lay_onto_canvas()
{
    raster_canvas& on = place_.canvas();
    const agg::rect_d& area = on.draw_area();
    const pixel_rect within{whole(area.x1), whole(area.y1), whole(area.x2), whole(area.y2)};
    image_buffer& result = outcome();
    const unsigned cover = place_.target().cover;
    const blend_mode mode = place_.target().blend;
    if (coarse_ == 1) {
        composite(on.target(), result.rbuf(), origin_x_, origin_y_, within, cover, mode);
        return;
    }
    const pixel_rect part{std::max(within.x1, region_.x), std::max(within.y1, region_.y),
                          std::min(within.x2, region_.x + region_.w - 1), std::min(within.y2, region_.y + region_.h - 1)};
    composite_scaled(on.target(), result.rbuf(), origin_x_, origin_y_, coarse_, part, cover, mode);
}

color_space req_filter::working_space() const
{
    if (step_ < 0) return color_space::srgb;
    if (!moves_pixels_only(plan_->steps[std::size_t(step_)])) return plan_->spaces[std::size_t(step_)];
    // Pixels moved as they are, in the space their inputs agree on.
    const std::vector<int>& in = plan_->inputs[std::size_t(step_)];
    color_space first = color_space::srgb;
    for (std::size_t k = 0; k < in.size(); ++k) {
        color_space here = color_space::srgb;
        if (in[k] >= 0 && results_[std::size_t(in[k])]) here = results_[std::size_t(in[k])]->space;
        if (k == 0) first = here;
        else if (here != first) return color_space::srgb;
    }
    return first;
}

named_buffer& req_filter::input_buffer(int k)
{
    const std::vector<int>& in = plan_->inputs[std::size_t(step_)];
    const int from = k >= 0 && std::size_t(k) < in.size() ? in[std::size_t(k)] : filter_source::fill_paint;
    if (from >= 0 && results_[std::size_t(from)]) return *results_[std::size_t(from)];
    named_buffer& b = buffer(from < 0 ? filter_source::name(from) : "#released");
    if (b.area.empty()) b.area = filter_area_;
    return b;
}

named_buffer& req_filter::in_space(named_buffer& b, color_space space)
{
    if (b.space == space) return b;
    if (!b.converted) {
        std::unique_ptr<image_buffer> copy = blank_image();
        if (!copy)
            throw document_error("req_filter::add: itermediate buffer for : '%s' has not been created.", b.name());
        copy_pixels(copy->rbuf(), b.image()->rbuf());
        convert_color_space(copy->rbuf(), b.space, space);
        b.converted = std::make_unique<named_buffer>(b.name(), std::move(copy));
        b.converted->space = space;
        b.converted->area = b.area;
    }
    return *b.converted;
}

rendering_buffer& req_filter::input(int k) { return in_space(input_buffer(k), working_space()).image()->rbuf(); }

pixel_rect req_filter::input_area(int k) { return input_buffer(k).area; }

rendering_buffer& req_filter::output()
{
    std::unique_ptr<named_buffer>& out = results_[std::size_t(step_)];
    if (!out) {
        const char* name = plan_->steps[std::size_t(step_)].result.c_str();
        std::unique_ptr<image_buffer> image = blank_image();
        if (!image) throw document_error("req_filter::add: itermediate buffer for : '%s' has not been created.", name);
        out = std::make_unique<named_buffer>(name, std::move(image));
        out->space = working_space();
        out->area = step_area_;
    }
    return out->image()->rbuf();
}

pixel_rect req_filter::step_subregion(const effect_step& step) const
{
    const pixel_rect e = step_extent(step);
    return {std::max(filter_area_.x1, e.x1), std::max(filter_area_.y1, e.y1), std::min(filter_area_.x2, e.x2),
            std::min(filter_area_.y2, e.y2)};
}

pixel_rect req_filter::step_extent(const effect_step& step) const
{
    const region_length* sides[4] = {&step.subregion[0], &step.subregion[1], &step.subregion[2], &step.subregion[3]};
    if (!(sides[0]->set || sides[1]->set || sides[2]->set || sides[3]->set)) return whole_area_;
    const agg::trans_affine& m = primitive_transform_;
    // Subregions are boxes of the buffer; under a rotation they would not
    // be, and the step keeps the filter region.
    if (std::fabs(m.shx) > 1e-12 || std::fabs(m.shy) > 1e-12) return whole_area_;
    const bool in_box_units = frame_.content_units == effect_units::object_bounding_box;
    // Fractions are of the whole region, not of the part this buffer
    // holds: every tile places the subregion alike.
    const double fx = whole_area_.x1, fy = whole_area_.y1;
    const double fw = whole_area_.x2 + 1 - fx, fh = whole_area_.y2 + 1 - fy;
    auto position = [&](const region_length& l, double scale, double shift, double start, double size) {
        if (!l.set) return start;
        if (l.relative && !in_box_units) return start + l.value * size;
        return scale * l.value + shift;
    };
    auto extent = [&](const region_length& l, double scale, double size) {
        if (!l.set) return size;
        if (l.relative && !in_box_units) return l.value * size;
        return scale * l.value;
    };
    double x1 = position(*sides[0], m.sx, m.tx, fx, fw), y1 = position(*sides[1], m.sy, m.ty, fy, fh);
    double x2 = x1 + extent(*sides[2], m.sx, fw), y2 = y1 + extent(*sides[3], m.sy, fh);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    pixel_rect r{std::max(whole_area_.x1, whole(x1)), std::max(whole_area_.y1, whole(y1)),
                 std::min(whole_area_.x2, whole(x2) - 1), std::min(whole_area_.y2, whole(y2) - 1)};
    // A negative or zero width or height disables the step: its result
    // stays transparent.
    if (!(extent(*sides[2], m.sx, fw) > 0.0) || !(extent(*sides[3], m.sy, fh) > 0.0)) r = {0, 0, -1, -1};
    return r;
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
    if (!image) throw document_error("req_filter::add: itermediate buffer for : '%s' has not been created.", name);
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
    if (is("FillPaint")) return painted(place_.target().fill_paint);
    if (is("StrokePaint")) return painted(place_.target().stroke_paint);
    return blank_image();
}

namespace {

// Pixel blocks that effect buffers of this thread let go, kept for the
// next ones: a tile's buffers are made and dropped by the dozen, and fresh
// memory of that size is faulted in page by page each time.
class kept_blocks {
public:
    // Blocks kept, and their bytes, at most: the rest go back.
    static constexpr std::size_t most_blocks = 16;
    static constexpr std::size_t most_bytes = std::size_t(16) << 20;

    struct block {
        std::unique_ptr<agg::int8u[]> bytes;
        std::size_t size = 0;
    };

    // A block of at least `size` bytes, the first `size` of them 0.
    block take(std::size_t size)
    {
        std::size_t best = blocks_.size();
        for (std::size_t k = 0; k < blocks_.size(); ++k)
            if (blocks_[k].size >= size && (best == blocks_.size() || blocks_[k].size < blocks_[best].size)) best = k;
        if (best == blocks_.size()) return {std::make_unique<agg::int8u[]>(size), size};
        block b = std::move(blocks_[best]);
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(best));
        kept_bytes_ -= b.size;
        std::memset(b.bytes.get(), 0, size);
        return b;
    }

    void give(block b)
    {
        if (b.size > most_bytes) return;
        while (!blocks_.empty() && (blocks_.size() >= most_blocks || kept_bytes_ + b.size > most_bytes)) {
            kept_bytes_ -= blocks_.front().size;
            blocks_.erase(blocks_.begin());
        }
        kept_bytes_ += b.size;
        blocks_.push_back(std::move(b));
    }

private:
    std::vector<block> blocks_;
    std::size_t kept_bytes_ = 0;
};

kept_blocks& this_threads_blocks()
{
    thread_local kept_blocks blocks;
    return blocks;
}

// An effect buffer counted against the render's budget while it lives,
// its pixels transparent when made.
class budget_image : public image_buffer {
public:
    budget_image(unsigned w, unsigned h, effect_budget& budget)
        : budget_(budget), bytes_(std::size_t(w) * h * bytes_per_pixel), block_(this_threads_blocks().take(bytes_))
    {
        rbuf().attach(block_.bytes.get(), w, h, int(w) * bytes_per_pixel);
        budget_.hold(bytes_);
    }
    ~budget_image() override
    {
        budget_.drop(bytes_);
        this_threads_blocks().give(std::move(block_));
    }
    budget_image(const budget_image&) = delete;
    budget_image& operator=(const budget_image&) = delete;

private:
    effect_budget& budget_;
    std::size_t bytes_;
    kept_blocks::block block_;
};

} // namespace

// A buffer that can't be had ends the tile render with the allocation
// failure itself, which the front end reports as the system error.
std::unique_ptr<image_buffer> req_filter::blank_image() const
{
    return std::make_unique<budget_image>(buffer_w_, buffer_h_, budget_);
}

namespace {

// An offscreen canvas over a buffer, drawing as the canvas below does.
struct offscreen {
    // `coarseness`: device pixels of `below` per pixel of the image.
    offscreen(image_buffer& image, const raster_canvas& below, int coarseness)
        : canvas(image.rbuf(), agg::rect_d(0, 0, image.width(), image.height()), rgba8(0, 0, 0, 0),
                 below.gamma_exponent())
    {
        canvas.set_contour_width(below.contour_width());
        canvas.set_curve_culling(below.curve_culling());
        // Inside a clip path the element too is drawn as geometry only.
        canvas.set_clip_mode(below.clip_mode());
        canvas.share_render(below);
        canvas.set_effect_coarseness(below.effect_coarseness() / coarseness);
    }
    raster_canvas canvas;
};

} // namespace

agg::point_d req_filter::subregion_origin(const effect_step& step) const
{
    const agg::rect_d& b = place_.target().box;
    const double bw = b.x2 - b.x1, bh = b.y2 - b.y1;
    const bool region_in_box = frame_.region_units == effect_units::object_bounding_box;
    const double rx = region_in_box ? b.x1 + frame_.x * bw : frame_.x;
    const double ry = region_in_box ? b.y1 + frame_.y * bh : frame_.y;
    const double rw = region_in_box ? frame_.width * bw : frame_.width;
    const double rh = region_in_box ? frame_.height * bh : frame_.height;
    const bool in_box = frame_.content_units == effect_units::object_bounding_box;
    // As the subregion is placed: a side not given is the region's, a
    // fraction in user space of the region.
    auto position = [&](const region_length& l, double start, double size, double box_start, double box_size) {
        if (!l.set) return start;
        if (in_box) return box_start + l.value * box_size;
        return l.relative ? start + l.value * size : l.value;
    };
    return {position(step.subregion[0], rx, rw, b.x1, bw), position(step.subregion[1], ry, rh, b.y1, bh)};
}

void req_filter::draw_piece(unsigned k, rendering_buffer& on)
{
    if (!plan_) return;
    const pixel_rect a = step_area_;
    raster_canvas canvas(on, agg::rect_d(a.x1, a.y1, a.x2 + 1.0, a.y2 + 1.0), rgba8(0, 0, 0, 0),
                         place_.canvas().gamma_exponent());
    canvas.set_contour_width(place_.canvas().contour_width());
    canvas.set_curve_culling(place_.canvas().curve_culling());
    canvas.share_render(place_.canvas());
    canvas.set_effect_coarseness(place_.canvas().effect_coarseness() / coarse_);
    // The element is drawn as a use whose x and y are the step's
    // subregion's.
    agg::trans_affine user;
    if (step_ >= 0) {
        const agg::point_d at = subregion_origin(plan_->steps[std::size_t(step_)]);
        user = agg::trans_affine_translation(at.x, at.y);
    }
    user *= place_.target().transform;
    user *= context_transform_;
    place_.draw_content_piece(canvas, user, k);
}

std::unique_ptr<image_buffer> req_filter::rendered_element()
{
    std::unique_ptr<image_buffer> image = blank_image();
    if (!image) return nullptr;
    offscreen off(*image, place_.canvas(), coarse_);
    place_.draw_element(off.canvas, context_transform_);
    return image;
}

std::unique_ptr<image_buffer> req_filter::rendered_content()
{
    std::unique_ptr<image_buffer> image = blank_image();
    if (!image) return nullptr;
    offscreen off(*image, place_.canvas(), coarse_);
    off.canvas.set_clip_mode(off.canvas.clip_mode() || frame_.clip_path);
    place_.draw_content(off.canvas, primitive_transform_);
    return image;
}

// A colour fills the buffer; a gradient or pattern is laid over it as it
// would paint the element, in the element's user space and, for a server
// in bounding-box units, stretched over the element's box.
std::unique_ptr<image_buffer> req_filter::painted(const paint_choice& paint)
{
    std::unique_ptr<image_buffer> image = blank_image();
    if (!image || paint.kind == paint_choice::none) return image;
    offscreen off(*image, place_.canvas(), coarse_);
    agg::trans_affine user = place_.target().transform;
    user *= context_transform_;
    off.canvas.paint_area(paint, user);
    return image;
}

std::unique_ptr<image_buffer> req_filter::background_view()
{
    rendering_buffer& below = place_.canvas().target();
    // A coarse buffer has no pixels that match the target's.
    if (coarse_ > 1) return blank_image();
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
    std::unique_ptr<image_buffer> copy = blank_image();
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
    std::unique_ptr<image_buffer> image = blank_image();
    if (!image) return nullptr;
    constexpr int alpha = agg::order_bgra::A;
    const int w = std::min(int(buffer_w_), int(source.width()));
    const int h = std::min(int(buffer_h_), int(source.height()));
    for (int i = 0; i < h; ++i) {
        const agg::int8u* from = source.rbuf().row_ptr(i);
        agg::int8u* to = image->rbuf().row_ptr(i);
        for (int j = 0; j < w; ++j) to[j * bytes_per_pixel + alpha] = from[j * bytes_per_pixel + alpha];
    }
    return image;
}

} // namespace dorlin
