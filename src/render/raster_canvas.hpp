// The canvas that rasterises into a pixel buffer: a tile of the texture or
// an offscreen buffer of the effects. It draws items of the render tree and
// keeps every piece of state a draw needs, so each render owns one and
// renders never share one.
//
// Fills go through the transformed curve (or its contour); strokes are made
// in user space, over the dashes when the item has usable dashes (dashes
// finer than the device shows are drawn solid at their coverage instead:
// subpixel_dashes.hpp), and moved to the device afterwards, so flattening
// and stroking run with the device's approximation scale instead of on
// transformed control points.
// Coverage passes through a power gamma table, and every pixel is written
// with the plain blend rule.
#pragma once

#include "base/color.hpp"
#include "render/culled_curves.hpp"
#include "render/culled_runs.hpp"
#include "compile/draw_item.hpp"
#include "base/geometry_reader.hpp"
#include "render/effect_budget.hpp"
#include "render/far_polygon_clip.hpp"
#include "render/spare_images.hpp"
#include "base/path_source.hpp"
#include "base/path_storage_reader.hpp"
#include "render/raster_types.hpp"
#include "base/rendering_buffer.hpp"
#include "render/zero_length_ends.hpp"

#include <agg_basics.h>
#include <agg_conv_contour.h>
#include <agg_conv_curve.h>
#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_p.h>

#include <cstdint>
#include <vector>

namespace dorlin {

// The transforms from the user spaces of the elements that lend paint to
// device pixels, outermost first.
using context_spaces = std::vector<agg::trans_affine>;

class raster_canvas {
public:
    using renderer_type = dorlin::renderer_type;
    using solid_renderer_type = agg::renderer_scanline_aa_solid<renderer_type>;
    using rasterizer_type = dorlin::rasterizer_type;
    using curve_type = agg::conv_curve<culled_curves>;
    using run_type = culled_runs<curve_type>;
    using transformed_curve_type = agg::conv_transform<run_type>;
    using contour_type = agg::conv_contour<transformed_curve_type>;
    using dash_type = agg::conv_dash<curve_type>;
    using dash_ends_type = zero_length_ends<dash_type>;
    using run_ends_type = zero_length_ends<run_type>;
    using dashed_stroke_type = agg::conv_stroke<dash_ends_type>;
    using plain_stroke_type = agg::conv_stroke<run_ends_type>;

    static constexpr double tile_gamma = 1.5;

    // `target` is cleared to `clear`; nothing is drawn outside `clip`.
    raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const rgba8& clear,
                  double gamma_exponent = tile_gamma);
    raster_canvas(const raster_canvas&) = delete;
    raster_canvas& operator=(const raster_canvas&) = delete;

    // Draws one item: its element transform applies first, then `base`.
    // Paint servers map through `paint_transform` when it is given (text
    // points it at its own transform), else through the total transform;
    // borrowed paint through the context space it names in `contexts`
    // (innermost last), and a borrowed server whose space isn't there
    // paints nothing.
    void draw(const draw_item& item, const agg::trans_affine& base, const agg::trans_affine* paint_transform,
              const context_spaces* contexts = nullptr);

    // Paints the whole draw area with a fill or stroke paint, a server
    // mapped from its user space by `paint_transform`.
    void paint_area(const paint_choice& choice, const agg::trans_affine& paint_transform);

    // gamma[i] = round((i / 255) ^ exponent x 255) for every coverage value.
    void set_gamma(double exponent);
    double gamma_exponent() const { return gamma_exponent_; }
    // What a coverage value becomes through the gamma table.
    unsigned gamma_of(unsigned cover) const { return rasterizer_.apply_gamma(cover); }

    // Device-space dilation of fills, 0 for none.
    double contour_width() const { return contour_.width(); }
    void set_contour_width(double width) { contour_.width(width); }

    const agg::rect_d& draw_area() const { return draw_area_; }
    // Narrows the draw area to its intersection with `area` (device
    // pixels, fractional edges cut exactly by the rasteriser); answers the
    // area to put back with restore_draw_area().
    agg::rect_d narrow_draw_area(const agg::rect_d& area);
    void restore_draw_area(const agg::rect_d& area);
    rendering_buffer& target() { return *target_; }

    // In clip mode every shape is drawn as an opaque, unstroked fill of
    // (1, 1, 1) by its clip rule: a clipping path contributes only its
    // coverage. Effects other than clip paths are passed by (the tree
    // renderer draws their element as it is).
    bool clip_mode() const { return clip_mode_; }
    void set_clip_mode(bool on) { clip_mode_ = on; }

    // Whether curves that can't reach the draw area are drawn as chords
    // (the default).
    void set_curve_culling(bool on) { curve_culling_ = on; }
    bool curve_culling() const { return curve_culling_; }

    // Element transform x base of the last draw.
    const agg::trans_affine& total_transform() const { return total_transform_; }

    // The effect buffer budget of the render this canvas belongs to, and
    // the images it lends documents drawn apart: its own, unless it is an
    // offscreen canvas of another one's render.
    dorlin::effect_budget& effect_budget() const { return render_->budget; }
    dorlin::spare_images& spare_images() const { return render_->spares; }
    void share_render(const raster_canvas& below) { render_ = below.render_; }
    // Device pixels per buffer pixel that effects drawn on this canvas are
    // computed at, at the least: a power of two, 1 unless the render's
    // effects would work through more than their budget at full
    // resolution.
    int effect_coarseness() const { return effect_coarseness_; }
    void set_effect_coarseness(int f) { effect_coarseness_ = f > 1 ? f : 1; }

private:
    void fill(const draw_style& style, const path_extent& extent, const agg::trans_affine* paint_transform);
    void stroke(const draw_style& style, const path_extent& extent, const agg::trans_affine* paint_transform);
    // Multiplies the gamma table by `share` (0 to 1) until set_gamma
    // restores it.
    void scale_coverage(double share);
    // Renders what is in the rasteriser with the paint.
    void paint(const paint_choice& choice, const agg::trans_affine* paint_transform);
    // The context spaces of the draw in progress, null outside draw().
    const context_spaces* contexts_ = nullptr;
    // Whether any of a box of user space, grown by `margin` user units and
    // `device_margin` pixels, can reach the clip box.
    bool reaches_target(const path_extent& extent, double margin, double device_margin) const;
    // Sizes the scanlines and the span buffer for the clip box's rows.
    void size_row_buffers(const agg::rect_d& clip);
    path_box area() const { return path_box{draw_area_.x1, draw_area_.y1, draw_area_.x2, draw_area_.y2}; }

    rendering_buffer* target_;
    agg::rect_d draw_area_;
    // What the canvases of one render share.
    struct shared_by_render {
        dorlin::effect_budget budget;
        dorlin::spare_images spares;
    };
    mutable shared_by_render own_render_;
    shared_by_render* render_ = &own_render_;
    double gamma_exponent_ = 1.0;
    int effect_coarseness_ = 1;
    double scale_ = 1.0; // of the total transform, for the current draw
    bool clip_mode_ = false;
    bool curve_culling_ = true;
    unsigned start_ = 0;

    geometry_reader reader_;
    culled_curves source_{&reader_};
    agg::trans_affine total_transform_;
    curve_type curve_{source_};
    run_type runs_{curve_};
    transformed_curve_type transformed_curve_{runs_, total_transform_};
    contour_type contour_{transformed_curve_};
    far_polygon_clip far_clip_;

    dash_type dash_{curve_};
    dash_ends_type dash_ends_{dash_};
    dashed_stroke_type dashed_stroke_{dash_ends_};
    agg::conv_transform<dashed_stroke_type> transformed_dashed_stroke_{dashed_stroke_, total_transform_};
    run_ends_type run_ends_{runs_};
    plain_stroke_type plain_stroke_{run_ends_};
    agg::conv_transform<plain_stroke_type> transformed_plain_stroke_{plain_stroke_, total_transform_};

    pixfmt_bgra32 pixfmt_;
    renderer_type renderer_;
    solid_renderer_type solid_{renderer_};
    rasterizer_type rasterizer_;
    agg::scanline_p8 solid_scanline_;
    agg::scanline_u8 scanline_;
    agg::span_allocator<rgba8> spans_;
};

} // namespace dorlin
