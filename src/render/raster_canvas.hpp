// The canvas that rasterises into a pixel buffer: a tile of the texture or
// an offscreen buffer of the effects.
//
// Fills go through the transformed curve (or its contour); strokes are made
// in user space, over the dashes when the record names a dash list, and
// moved to the device afterwards, so flattening and stroking run with the
// device's approximation scale instead of on transformed control points.
// Coverage passes through a power gamma table, and every pixel is written
// with the plain blend rule.
#pragma once

#include "render/canvas.hpp"
#include "render/color.hpp"
#include "render/dash_pattern.hpp"
#include "render/pixel_format.hpp"
#include "render/rendering_buffer.hpp"

#include <agg_basics.h>
#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>

#include <cstdint>

namespace dorlin {

class paint_server;
struct path_extent;

class raster_canvas : public canvas {
public:
    using renderer_type = agg::renderer_base<pixfmt_bgra32>;
    using solid_renderer_type = agg::renderer_scanline_aa_solid<renderer_type>;
    // Clipping in doubles: geometry far outside the buffer (coordinates of
    // 1e30 included) is cut to the clip box before it becomes 24.8 fixed
    // point, so nothing overflows the rasteriser's integers.
    using rasterizer_type = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;
    using dash_type = agg::conv_dash<curve_type>;
    using dashed_stroke_type = agg::conv_stroke<dash_type>;
    using plain_stroke_type = agg::conv_stroke<curve_type>;

    static constexpr double tile_gamma = 1.5;
    static constexpr std::uint32_t clip_mode_flag = 0x10;

    // A tile of the document: `target` is cleared to `background`, and
    // `base` maps document user space onto its pixels.
    raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const agg::trans_affine& base,
                  attribute_table& attributes, element_table& elements, const path_storage& storage,
                  const rgba8& background, double contour_width = 0.0, double gamma_exponent = tile_gamma);

    // An offscreen buffer of the effects, cleared to `clear`; the document's
    // tables come from the root when the walk passes through it.
    raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const rgba8& clear);

    void draw_path(unsigned start, const agg::trans_affine& element_transform, attribute_record& record) override;

    // gamma[i] = round((i / 255) ^ exponent x 255) for every coverage value.
    void set_gamma(double exponent);
    double gamma_exponent() const { return gamma_exponent_; }
    // What a coverage value becomes through the gamma table.
    unsigned gamma_of(unsigned cover) const { return rasterizer_.apply_gamma(cover); }

    const agg::rect_d& draw_area() const { return draw_area_; }
    rendering_buffer& target() { return *target_; }
    renderer_type& renderer() { return renderer_; }

    // In clip mode every shape is drawn as an opaque, unstroked fill of
    // (1, 1, 1): a clipping path contributes only its coverage.
    bool clip_mode() const { return (flags_ & clip_mode_flag) != 0; }
    void set_clip_mode(bool on) { flags_ = on ? flags_ | clip_mode_flag : flags_ & ~clip_mode_flag; }
    std::uint32_t flags() const { return flags_; }

private:
    raster_canvas(rendering_buffer& target, const agg::rect_d& clip, const rgba8& clear, double gamma_exponent);

    void fill(unsigned start, const attribute_record& a, const path_extent& extent);
    void stroke(unsigned start, const attribute_record& a, const path_extent& extent);
    // Renders what is in the rasteriser with a solid colour or through a
    // paint server named by `server_slot`.
    void paint(const attribute_record& a, int kind_slot, int colour_slot, int opacity_slot, int server_slot);
    paint_server* server_at(const attribute_record& a, int server_slot) const;
    // Whether the dash list named by the record can dash this path; fills
    // dash_ when it can.
    bool load_dashes(const attribute_record& a, const path_extent& extent);
    // Whether any of a box of user space, grown by `margin` user units and
    // `device_margin` pixels, can reach the clip box.
    bool reaches_target(const path_extent& extent, double margin, double device_margin) const;

    rendering_buffer* target_;
    agg::rect_d draw_area_;
    double gamma_exponent_ = 1.0;
    double scale_ = 1.0; // of the total transform, for the current draw_path

    dash_pattern dashes_;
    dash_type dash_{curve()};
    dashed_stroke_type dashed_stroke_{dash_};
    agg::conv_transform<dashed_stroke_type> transformed_dashed_stroke_{dashed_stroke_, mutable_total_transform()};
    plain_stroke_type plain_stroke_{curve()};
    agg::conv_transform<plain_stroke_type> transformed_plain_stroke_{plain_stroke_, mutable_total_transform()};

    pixfmt_bgra32 pixfmt_;
    renderer_type renderer_;
    solid_renderer_type solid_{renderer_};
    rasterizer_type rasterizer_;
    agg::scanline_u8 scanline_;
    agg::span_allocator<rgba8> spans_;
    std::uint32_t flags_ = 0;
};

} // namespace dorlin
