// The context of one effect applied to one element at one place of the
// render tree: the effect region in device pixels of the canvas, the
// transforms into the offscreen buffers, and the named buffers the steps
// read and write. Buffers are made on first request and all go with the
// context, which lives on the stack of one render.
//
// A filter computes only the part of its region that the canvas's pixels
// depend on: the draw area grown by the reach of every step (a blur's three
// deviations, an offset, a kernel ...), within the filter region. Two tiles
// therefore compute the same pixels where they meet. When that part is
// longer than a buffer may be, or the render's effect budget can't hold
// its buffers, the whole filter runs at a coarser resolution (a power of
// two, on a grid anchored at the region's corner) and its result is
// resampled onto the canvas.
#pragma once

#include "render/effects/color_space.hpp"
#include "render/effects/composite.hpp"
#include "compile/effect_application.hpp"
#include "compile/effect_program.hpp"
#include "base/image_buffer.hpp"
#include "base/path_extent.hpp"

#include <agg_trans_affine.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace dorlin {

class effect_budget;

// A rectangle of device pixels of the canvas's target.
struct effect_region {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

class named_buffer {
public:
    static constexpr int name_capacity = 64; // 63 characters and the terminator

    named_buffer(const char* name, std::unique_ptr<image_buffer> image);

    const char* name() const { return name_; }
    image_buffer* image() { return image_.get(); }

    // Where a filter step's result may be other than transparent, in
    // buffer pixels, and the colour space its pixels are in.
    pixel_rect area{0, 0, -1, -1};
    color_space space = color_space::srgb;
    // The same pixels in the other colour space, made when a step asks.
    std::unique_ptr<named_buffer> converted;

private:
    char name_[name_capacity];
    std::unique_ptr<image_buffer> image_;
};

class req_filter {
public:
    // The longest side of an effect buffer: a filter that would need more
    // is computed at a coarser resolution (clip paths, masks and opacity
    // are cut to it, as they never reach beyond their draw area).
    static constexpr double max_region_side = 2048.0;
    // The most buffer pixels the steps of one effect work through in one
    // tile render (each step counted over the whole buffer): about a
    // second of blurring.
    static constexpr double max_step_pixels = double(1 << 25);

    // Computes the region and the transforms for applying an effect of
    // region `frame` at `place`. Without a plan the steps work as on a clip
    // path.
    req_filter(const effect_frame& frame, const effect_application& place, const filter_plan* plan = nullptr);
    ~req_filter();

    // False when the region can't reach the pixels of the place's canvas,
    // whatever the element's exact bounds are: the effect would leave them
    // unchanged, so it need not be measured or run there.
    static bool may_reach_canvas(const effect_frame& frame, const effect_application& place);
    // A device box that holds the region of an effect with a region of its
    // own (not the drawing's), whatever the element's exact bounds are;
    // false when the element has no region.
    static bool outer_device_region(const effect_frame& frame, const effect_target& target,
                                    const agg::trans_affine& base, path_box& outer);
    // A device box `drawn` of what the element draws, grown as far as the
    // frame's reach (in the user units `to_device` maps) takes it.
    static path_box grown_by_reach(const effect_frame& frame, const agg::trans_affine& to_device,
                                   const path_box& drawn);
    req_filter(const req_filter&) = delete;
    req_filter& operator=(const req_filter&) = delete;

    // Runs every step of the plan.
    void run();
    // What is laid onto the canvas: the last step's result in sRGB for a
    // filter with steps, else the buffer with the empty name.
    image_buffer& outcome();
    // Lays the outcome onto the place's canvas.
    void lay_onto_canvas();

    // The first buffer of that name, made now if there is none.
    named_buffer& buffer(const char* name);
    // Makes a new buffer for the name; raises document_error when the
    // image can't be made.
    named_buffer& add(const char* name);

    // For the step being run in a filter: its k-th input in the step's
    // colour space, where that input may be other than transparent, and
    // the step's own result (made transparent on the first call) with its
    // subregion.
    bool runs_graph() const { return plan_ && plan_->graph; }
    rendering_buffer& input(int k);
    pixel_rect input_area(int k);
    rendering_buffer& output();
    pixel_rect output_area() const { return step_area_; }
    // The step's whole subregion in buffer pixels, also where it lies
    // beyond the buffer: what a step that depends on its extent reads.
    pixel_rect output_extent() const { return step_extent_; }
    color_space working_space() const;
    // Draws the k-th piece of the effect's content (that of the k-th
    // feImage step) onto `on`, a buffer of this context, in the user space
    // of the filtered element and cut to the step's subregion.
    void draw_piece(unsigned k, rendering_buffer& on);

    // The region in device pixels of the target (the part computed; for a
    // coarse filter the buffers have fewer pixels), and the buffers' size.
    const effect_region& region() const { return region_; }
    unsigned buffer_width() const { return buffer_w_; }
    unsigned buffer_height() const { return buffer_h_; }
    // Device pixels per buffer pixel: 1, or a power of two when coarse.
    int coarseness() const { return coarse_; }
    // The filter region in buffer pixels: nothing is drawn outside it.
    const pixel_rect& filter_area() const { return filter_area_; }
    const agg::trans_affine& context_transform() const { return context_transform_; }
    const agg::trans_affine& primitive_transform() const { return primitive_transform_; }
    const effect_frame& frame() const { return frame_; }
    // Buffer pixels per user unit of the element, on average over the axes.
    double user_scale() const { return user_scale_; }

private:
    void place_region(const agg::rect_d& device_region);
    void place_graph_region(const agg::rect_d& device_region);
    void choose_resolution(int origin_x, int origin_y, const pixel_rect& full, const pixel_rect& part);
    // The step's subregion within the whole filter region, and cut to
    // the buffer.
    pixel_rect step_subregion(const effect_step& step) const;
    // Per step, the part of its result that later steps and the canvas
    // read: where the step is computed.
    std::vector<pixel_rect> demanded_areas() const;
    pixel_rect step_extent(const effect_step& step) const;
    // The top-left corner of the step's subregion in the filtered
    // element's user space.
    agg::point_d subregion_origin(const effect_step& step) const;
    named_buffer& input_buffer(int k);
    named_buffer& in_space(named_buffer& b, color_space space);

    std::unique_ptr<image_buffer> make_image(const char* name);
    std::unique_ptr<image_buffer> blank_image() const;
    // The element itself, drawn offscreen with the effect chain continuing
    // after this effect.
    std::unique_ptr<image_buffer> rendered_element();
    // The effect's content, drawn offscreen in the primitive units.
    std::unique_ptr<image_buffer> rendered_content();
    // What the target already holds under the region.
    std::unique_ptr<image_buffer> background_view();
    // The element's fill or stroke paint over the whole buffer.
    std::unique_ptr<image_buffer> painted(const paint_choice& paint);
    // Black where `source` has alpha, with that alpha.
    std::unique_ptr<image_buffer> alpha_of(image_buffer& source);

    const effect_frame frame_;
    const effect_application& place_;
    const filter_plan* plan_;
    effect_budget& budget_;
    std::size_t reserved_ = 0;
    effect_region region_;
    unsigned buffer_w_ = 0;
    unsigned buffer_h_ = 0;
    int coarse_ = 1;
    int origin_x_ = 0; // target pixel of buffer pixel (0, 0)
    int origin_y_ = 0;
    pixel_rect filter_area_{0, 0, -1, -1};
    // The whole filter region in buffer pixels, beyond the buffer too.
    pixel_rect whole_area_{0, 0, -1, -1};
    agg::trans_affine context_transform_;
    agg::trans_affine primitive_transform_;
    double user_scale_ = 1.0;
    std::vector<std::unique_ptr<named_buffer>> buffers_;
    // Filters: the results of the steps, and the step being run.
    std::vector<std::unique_ptr<named_buffer>> results_;
    int step_ = -1;
    pixel_rect step_area_{0, 0, -1, -1};
    pixel_rect step_extent_{0, 0, -1, -1};
};

} // namespace dorlin
