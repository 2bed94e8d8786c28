#include "render/raster_canvas.hpp"

#include "compile/paint_source.hpp"
#include "render/coverage_powers.hpp"
#include "render/paint/placed_paint.hpp"
#include "render/subpixel_dashes.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dorlin {

namespace {

// The rasteriser's clip box lies on its 1/256-pixel grid.
constexpr double subpixel_scale = double(agg::poly_subpixel_scale);
double on_subpixel_grid(double v) { return std::round(v * subpixel_scale) / subpixel_scale; }

// Miter joins reach at most miter limit x half width from the path, square
// caps sqrt(2) x half width; 1.5 covers caps and round joins.
double outline_reach(double half_width, double miter_limit) { return std::fabs(half_width) * std::max(miter_limit, 1.5); }

// The stroker's own codes; anything else keeps the round default.
agg::line_cap_e line_cap_of(int code)
{
    switch (code) {
    case agg::butt_cap: return agg::butt_cap;
    case agg::square_cap: return agg::square_cap;
    default: return agg::round_cap;
    }
}

agg::line_join_e line_join_of(int code)
{
    switch (code) {
    case agg::miter_join: return agg::miter_join;
    case agg::miter_join_revert: return agg::miter_join_revert;
    case agg::bevel_join: return agg::bevel_join;
    case agg::miter_join_round: return agg::miter_join_round;
    default: return agg::round_join;
    }
}

// Strokes of a device width above one pixel flatten curves by angle too, so
// wide strokes of tight curves stay smooth on their outer side.
constexpr double wide_stroke_angle_tolerance = 0.2;
// Below this absolute width the contour converter is not used.
constexpr double min_contour_width = 0.0001;

// Curves are drawn as chords beyond the antialiased edge and more, for the
// rounding of boxes moved to the device.
constexpr double curve_cull_margin = 3.0;

// Rows of cells reach a pixel past each side of the clip box at most.
constexpr int row_margin = 2;

// What a clipping path fills with: opaque (1, 1, 1), whatever the fill's
// own colour and opacity.
constexpr packed_argb clip_colour = 0xFF010101u;

} // namespace

raster_canvas::raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const rgba8& clear, double gamma_exponent)
    : target_(&target), draw_area_(clip), pixfmt_(target), renderer_(pixfmt_)
{
    renderer_.clear(clear);
    // The contour converter would dilate fills by its own default width.
    set_contour_width(0.0);
    rasterizer_.clip_box(on_subpixel_grid(clip.x1), on_subpixel_grid(clip.y1), on_subpixel_grid(clip.x2),
                         on_subpixel_grid(clip.y2));
    set_gamma(gamma_exponent);
    size_row_buffers(clip);
}

agg::rect_d raster_canvas::narrow_draw_area(const agg::rect_d& area)
{
    const agg::rect_d old = draw_area_;
    agg::rect_d narrowed(std::max(old.x1, area.x1), std::max(old.y1, area.y1), std::min(old.x2, area.x2),
                         std::min(old.y2, area.y2));
    // An empty intersection keeps a box without area, which lets nothing in.
    if (!(narrowed.x1 <= narrowed.x2)) narrowed.x2 = narrowed.x1;
    if (!(narrowed.y1 <= narrowed.y2)) narrowed.y2 = narrowed.y1;
    restore_draw_area(narrowed);
    return old;
}

void raster_canvas::restore_draw_area(const agg::rect_d& area)
{
    // The row buffers were sized for the widest area; a narrower one fits.
    draw_area_ = area;
    rasterizer_.clip_box(on_subpixel_grid(area.x1), on_subpixel_grid(area.y1), on_subpixel_grid(area.x2),
                         on_subpixel_grid(area.y2));
}

void raster_canvas::size_row_buffers(const agg::rect_d& clip)
{
    // The library replaces these arrays by freeing the old one first: a
    // failed allocation would leave a freed pointer behind, to be freed
    // again. Grown here once from empty to the widest row the clip box lets
    // through, they never grow again, and a failure here leaves no pointer.
    // A clip box emptied far past the canvas keeps its far coordinates:
    // they are held where whole pixels and the margins still fit an int.
    constexpr double bound = double(1 << 29);
    const int first = int(std::floor(std::clamp(clip.x1, -bound, bound))) - row_margin;
    const int last = int(std::ceil(std::clamp(clip.x2, -bound, bound))) + row_margin;
    if (!(last > first)) return;
    solid_scanline_.reset(first, last);
    scanline_.reset(first, last);
    spans_.allocate(unsigned(last - first) + 2);
}

namespace {

// Where the rasteriser asks the gamma function for coverage i / 255, the
// power kept for i, the same double it would work out itself, times the
// share of coverage a draw keeps (1 x p is p).
struct kept_power {
    const double* powers;
    double share;
    double operator()(double cover) const
    {
        const int i = std::clamp(int(cover * (coverage_values - 1) + 0.5), 0, coverage_values - 1);
        return powers[i] * share;
    }
};

} // namespace

void raster_canvas::set_gamma(double exponent)
{
    gamma_exponent_ = exponent;
    double scratch[coverage_values];
    rasterizer_.gamma(kept_power{coverage_powers(exponent, scratch), 1.0});
}

void raster_canvas::draw(const draw_item& item, const agg::trans_affine& base, const agg::trans_affine* paint_transform,
                         const context_spaces* contexts)
{
    struct in_draw {
        const context_spaces*& held;
        ~in_draw() { held = nullptr; }
    } spaces{contexts_};
    contexts_ = contexts;
    // Geometry with a coordinate that is not a number, or that no transform
    // can place, is not drawn.
    const path_extent& extent = item.extent;
    if (extent.empty() || !extent.finite) return;

    reader_.attach(item.geometry);
    start_ = item.geometry.start;
    total_transform_ = item.element_transform;
    total_transform_.multiply(base);

    scale_ = total_transform_.scale();
    curve_.angle_tolerance(0.0);
    if (clip_mode_) {
        draw_style clip = item.style;
        clip.fill = true;
        clip.fill_paint.kind = paint_choice::colour;
        clip.fill_paint.argb = clip_colour;
        clip.fill_paint.opacity = 1.0;
        clip.stroke = false;
        clip.even_odd = item.style.clip_even_odd;
        fill(clip, extent, paint_transform);
        return;
    }
    if (item.style.fill) fill(item.style, extent, paint_transform);
    if (item.style.stroke) stroke(item.style, extent, paint_transform);
}

void raster_canvas::fill(const draw_style& style, const path_extent& extent, const agg::trans_affine* paint_transform)
{
    const bool dilated = std::fabs(contour_width()) >= min_contour_width;
    const double miter_limit = style.miter_limit;
    const double device_reach = dilated ? outline_reach(contour_width(), miter_limit) : 0.0;
    if (!reaches_target(extent, 0.0, device_reach)) return;
    source_.cull(curve_culling_, &total_transform_, area(), 0.0, device_reach + curve_cull_margin);
    runs_.cull(curve_culling_, &total_transform_, area(), 0.0, device_reach + curve_cull_margin);

    curve_.approximation_scale(flattening_scale(scale_, extent.control_box.extent()));
    rasterizer_.reset();
    rasterizer_.filling_rule(style.even_odd ? agg::fill_even_odd : agg::fill_non_zero);
    const path_box device = extent.control_box.transformed(total_transform_);
    if (dilated) {
        contour_.miter_limit(miter_limit);
        rasterizer_.add_path(contour_, start_);
    } else if (far_polygon_clip::is_far(device.x1, device.y1, device.x2, device.y2)) {
        // A few pixels beyond the clip box, where nothing is drawn.
        const agg::rect_d around(draw_area_.x1 - 4, draw_area_.y1 - 4, draw_area_.x2 + 4, draw_area_.y2 + 4);
        far_clip_.add_path(transformed_curve_, start_, around, rasterizer_);
    } else {
        rasterizer_.add_path(transformed_curve_, start_);
    }
    paint(style.fill_paint, paint_transform);
}

void raster_canvas::stroke(const draw_style& style, const path_extent& extent, const agg::trans_affine* paint_transform)
{
    const double width = style.width;
    const double miter_limit = style.miter_limit;
    const double reach = outline_reach(width / 2, miter_limit);
    if (!std::isfinite(reach) || !reaches_target(extent, reach, 0.0)) return;

    const std::optional<double> dash_coverage =
        style.dashes ? subpixel_dash_coverage(*style.dashes, width, line_cap_of(style.line_cap) != agg::butt_cap, scale_)
                     : std::nullopt;
    if (dash_coverage && !(*dash_coverage > 0.0)) return;
    const bool dashed = style.dashed && !dash_coverage;
    if (dashed) style.dashes->apply(dash_, style.dash_offset);
    // A chord is shorter than its curve: dashes after it would move.
    source_.cull(curve_culling_ && !dashed, &total_transform_, area(), reach, curve_cull_margin);
    runs_.cull(curve_culling_ && !dashed, &total_transform_, area(), reach, curve_cull_margin);
    // Round joins and caps take segments by the device width, curves by
    // their device size; the miter reach only matters for culling.
    const double approximation = flattening_scale(scale_, extent.control_box.extent() + std::fabs(width));
    curve_.approximation_scale(approximation);
    if (width * scale_ > 1.0) curve_.angle_tolerance(wide_stroke_angle_tolerance);

    auto configure = [&](auto& stroker) {
        stroker.width(width);
        stroker.line_join(line_join_of(style.line_join));
        stroker.line_cap(line_cap_of(style.line_cap));
        stroker.miter_limit(miter_limit);
        stroker.inner_join(agg::inner_round);
        stroker.approximation_scale(approximation);
    };
    // Dots of zero-length pieces: a segment a thousandth of a device pixel
    // long stands for each, too short to change what its caps cover.
    const double dot = scale_ > 0.0 && std::isfinite(scale_) ? 0.0005 / scale_ : 1e-4;
    dash_ends_.follow_path(true);
    dash_ends_.half_length(dot);
    run_ends_.half_length(dot);
    rasterizer_.reset();
    rasterizer_.filling_rule(agg::fill_non_zero);
    if (dashed) {
        configure(dashed_stroke_);
        rasterizer_.add_path(transformed_dashed_stroke_, start_);
    } else {
        configure(plain_stroke_);
        rasterizer_.add_path(transformed_plain_stroke_, start_);
    }
    if (!dash_coverage) {
        paint(style.stroke_paint, paint_transform);
        return;
    }
    // Through the coverage, so that paint sources whose opacity was fixed
    // at compile take the dashes' share too.
    scale_coverage(*dash_coverage);
    paint(style.stroke_paint, paint_transform);
    set_gamma(gamma_exponent_);
}

void raster_canvas::paint_area(const paint_choice& choice, const agg::trans_affine& paint_transform)
{
    rasterizer_.reset();
    rasterizer_.filling_rule(agg::fill_non_zero);
    rasterizer_.move_to_d(draw_area_.x1, draw_area_.y1);
    rasterizer_.line_to_d(draw_area_.x2, draw_area_.y1);
    rasterizer_.line_to_d(draw_area_.x2, draw_area_.y2);
    rasterizer_.line_to_d(draw_area_.x1, draw_area_.y2);
    rasterizer_.close_polygon();
    paint(choice, &paint_transform);
}

void raster_canvas::scale_coverage(double share)
{
    double scratch[coverage_values];
    rasterizer_.gamma(kept_power{coverage_powers(gamma_exponent_, scratch), share});
}

void raster_canvas::paint(const paint_choice& choice, const agg::trans_affine* paint_transform)
{
    if (choice.kind == paint_choice::colour) {
        // A solid colour is the same at every pixel: the packed scanline
        // gives a run of one coverage (the inside of a shape) as one span,
        // which the pixel format fills without reading each coverage, and
        // each pixel still blends as it would with a coverage of its own.
        solid_.color(with_opacity(unpack_argb(choice.argb), choice.opacity));
        agg::render_scanlines(rasterizer_, solid_scanline_, solid_);
    } else if (choice.kind == paint_choice::server && choice.source) {
        const agg::trans_affine* space = paint_transform ? paint_transform : &total_transform_;
        agg::trans_affine lender;
        if (choice.context_level > 0) {
            if (!contexts_ || choice.context_level > contexts_->size()) return;
            space = &(*contexts_)[contexts_->size() - choice.context_level];
            if (choice.shift_x != 0.0 || choice.shift_y != 0.0) {
                lender = agg::trans_affine_translation(-choice.shift_x, -choice.shift_y);
                lender *= *space;
                space = &lender;
            }
        }
        span_target target{rasterizer_, scanline_, renderer_, spans_};
        paint_placed(*choice.source, target, *space);
    }
}

bool raster_canvas::reaches_target(const path_extent& extent, double margin, double device_margin) const
{
    // One more pixel for the antialiased edge.
    const path_box device = extent.control_box.grown(margin).transformed(total_transform_).grown(device_margin + 1.0);
    if (!device.finite()) return false;
    return device.intersects(path_box{draw_area_.x1, draw_area_.y1, draw_area_.x2, draw_area_.y2});
}

} // namespace dorlin
