#include "render/raster_canvas.hpp"

#include "elements/attribute_table.hpp"
#include "elements/element.hpp"
#include "render/paint_server.hpp"
#include "render/path_extent.hpp"
#include "render/span_rendering.hpp"

#include <agg_gamma_functions.h>

#include <algorithm>
#include <cmath>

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

} // namespace

raster_canvas::raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const rgba8& clear, double gamma_exponent)
    : canvas(visit_mode::paint), target_(&target), draw_area_(clip), pixfmt_(target), renderer_(pixfmt_)
{
    renderer_.clear(clear);
    // The contour converter would dilate fills by its own default width.
    set_contour_width(0.0);
    rasterizer_.clip_box(on_subpixel_grid(clip.x1), on_subpixel_grid(clip.y1), on_subpixel_grid(clip.x2),
                         on_subpixel_grid(clip.y2));
    set_gamma(gamma_exponent);
}

raster_canvas::raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const agg::trans_affine& base,
                             attribute_table& attributes, element_table& elements, const path_storage& storage,
                             const rgba8& background, double contour_width, double gamma_exponent)
    : raster_canvas(target, clip, background, gamma_exponent)
{
    set_tables(&attributes, &elements);
    set_path_storage(&storage);
    set_base_transform(base);
    set_contour_width(contour_width);
}

raster_canvas::raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const rgba8& clear)
    : raster_canvas(target, clip, clear, tile_gamma)
{
}

void raster_canvas::set_gamma(double exponent)
{
    gamma_exponent_ = exponent;
    rasterizer_.gamma(agg::gamma_power(exponent));
}

void raster_canvas::draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& a)
{
    if (clip_mode()) {
        a.set(slot::fill_on, 1);
        a.set(slot::fill_kind, paint_kind::colour);
        a.set(slot::fill_colour, pack_argb(rgba8(1, 1, 1, 255)));
        a.set(slot::stroke_on, 0);
    }
    update_total_transform(element_transform);

    // Geometry with a coordinate that is not a number, or that no transform
    // can place, is not drawn.
    const path_extent extent = measure_path(source_link(), start);
    if (extent.empty() || !extent.finite) return;

    scale_ = total_transform().scale();
    curve().angle_tolerance(0.0);
    if (a.present(slot::fill_on) && a.flag(slot::fill_on)) fill(start, a, extent);
    if (a.present(slot::stroke_on) && a.flag(slot::stroke_on)) stroke(start, a, extent);
}

void raster_canvas::fill(unsigned start, const attribute_record& a, const path_extent& extent)
{
    const bool dilated = std::fabs(contour_width()) >= min_contour_width;
    const double miter_limit = a.number(slot::stroke_miterlimit);
    if (!reaches_target(extent, 0.0, dilated ? outline_reach(contour_width(), miter_limit) : 0.0)) return;

    curve().approximation_scale(flattening_scale(scale_, extent.control_box.extent()));
    rasterizer_.reset();
    if (a.present(slot::fill_rule))
        rasterizer_.filling_rule(a.code(slot::fill_rule) == agg::fill_even_odd ? agg::fill_even_odd : agg::fill_non_zero);
    if (dilated) {
        contour().miter_limit(miter_limit);
        rasterizer_.add_path(contour(), start);
    } else {
        rasterizer_.add_path(transformed_curve(), start);
    }
    paint(a, slot::fill_kind, slot::fill_colour, slot::fill_opacity, slot::fill_server);
}

void raster_canvas::stroke(unsigned start, const attribute_record& a, const path_extent& extent)
{
    const double width = a.number(slot::stroke_width);
    const double miter_limit = a.number(slot::stroke_miterlimit);
    const double reach = outline_reach(width / 2, miter_limit);
    if (!std::isfinite(reach) || !reaches_target(extent, reach, 0.0)) return;

    const bool dashed = load_dashes(a, extent);
    // Round joins and caps take segments by the device width, curves by
    // their device size; the miter reach only matters for culling.
    const double approximation = flattening_scale(scale_, extent.control_box.extent() + std::fabs(width));
    curve().approximation_scale(approximation);
    if (width * scale_ > 1.0) curve().angle_tolerance(wide_stroke_angle_tolerance);

    auto configure = [&](auto& stroker) {
        stroker.width(width);
        stroker.line_join(line_join_of(a.code(slot::stroke_linejoin)));
        stroker.line_cap(line_cap_of(a.code(slot::stroke_linecap)));
        stroker.miter_limit(miter_limit);
        stroker.inner_join(agg::inner_round);
        stroker.approximation_scale(approximation);
    };
    rasterizer_.reset();
    rasterizer_.filling_rule(agg::fill_non_zero);
    if (dashed) {
        configure(dashed_stroke_);
        rasterizer_.add_path(transformed_dashed_stroke_, start);
    } else {
        configure(plain_stroke_);
        rasterizer_.add_path(transformed_plain_stroke_, start);
    }
    paint(a, slot::stroke_kind, slot::stroke_colour, slot::stroke_opacity, slot::stroke_server);
}

void raster_canvas::paint(const attribute_record& a, int kind_slot, int colour_slot, int opacity_slot, int server_slot)
{
    const std::uint32_t kind = a.present(kind_slot) ? a.value(kind_slot) : 0u;
    const double opacity = a.present(opacity_slot) ? double(a.number(opacity_slot)) : 1.0;
    if (kind == paint_kind::colour) {
        if (!a.present(colour_slot)) return;
        solid_.color(with_opacity(unpack_argb(a.colour(colour_slot)), opacity));
        agg::render_scanlines(rasterizer_, scanline_, solid_);
    } else if (kind == paint_kind::server) {
        paint_server* server = server_at(a, server_slot);
        if (!server || !server->prepared()) return;
        server->set_transform(paint_transform() ? *paint_transform() : total_transform(), opacity);
        render_through_spans(rasterizer_, scanline_, renderer_, spans_, *server);
    }
}

paint_server* raster_canvas::server_at(const attribute_record& a, int server_slot) const
{
    if (!a.present(server_slot)) return nullptr;
    // Only paint servers answer to "painter".
    return static_cast<paint_server*>(element_at(a.index(server_slot), "painter"));
}

bool raster_canvas::load_dashes(const attribute_record& a, const path_extent& extent)
{
    const element* list = element_at(a.present(slot::stroke_dasharray) ? a.index(slot::stroke_dasharray) : 0);
    if (!list) return false;
    dashes_.clear();
    // (dash, gap) pairs of the list's own entries; an odd last one is dropped.
    for (int i = list->first_attribute(); i < list->last_attribute(); i += 2) {
        const attribute_entry* dash = attribute_at(i);
        const attribute_entry* gap = attribute_at(i + 1);
        if (dash && gap) dashes_.add(value_float(dash->value), value_float(gap->value));
    }
    if (!dashes_.usable_for(extent.control_length)) return false;
    dashes_.apply(dash_, a.number(slot::stroke_dashoffset));
    return true;
}

bool raster_canvas::reaches_target(const path_extent& extent, double margin, double device_margin) const
{
    // One more pixel for the antialiased edge.
    const path_box device = extent.control_box.grown(margin).transformed(total_transform()).grown(device_margin + 1.0);
    if (!device.finite()) return false;
    return device.intersects(path_box{draw_area_.x1, draw_area_.y1, draw_area_.x2, draw_area_.y2});
}

} // namespace dorlin
