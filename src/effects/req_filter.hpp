// The context of one effect applied to one element: the effect region in
// device pixels of the canvas, the transforms into the offscreen buffers,
// and the named buffers the primitives read and write. Buffers are made on
// first request and all go with the context.
#pragma once

#include "elements/visit_context.hpp"
#include "render/image_buffer.hpp"

#include <agg_trans_affine.h>

#include <memory>
#include <vector>

namespace dorlin {

class filter_element;
class graphic_element;
class raster_canvas;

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

private:
    char name_[name_capacity];
    std::unique_ptr<image_buffer> image_;
};

class req_filter : public visit_context {
public:
    // The longest side of an effect region. A filter may reach twice as far
    // as the canvas it draws on, and that canvas may itself be the buffer
    // of an effect further out: without a bound, a few nested filters on
    // large elements would ask for buffers of gigabytes.
    static constexpr double max_region_side = 2048.0;

    // Computes the region and the transforms for drawing `target` through
    // `effect` onto `on`.
    req_filter(filter_element& effect, graphic_element& target, raster_canvas& on);

    // The first buffer of that name, made now if there is none.
    named_buffer& buffer(const char* name);
    // Makes a new buffer for the name; raises svg::exception when the
    // image can't be made.
    named_buffer& add(const char* name);

    // The effect elements whose primitives run for this context, so that a
    // chain of references that comes back to one of them ends there.
    bool running(const filter_element& e) const;
    void set_running(const filter_element& e, bool on);

    const effect_region& region() const { return region_; }
    const agg::trans_affine& context_transform() const { return context_transform_; }
    const agg::trans_affine& primitive_transform() const { return primitive_transform_; }
    filter_element& effect() { return effect_; }
    graphic_element& target() { return target_; }

private:
    std::unique_ptr<image_buffer> make_image(const char* name);
    std::unique_ptr<owned_image> blank_image() const;
    // The element itself, drawn offscreen with the effect chain continuing
    // after this effect.
    std::unique_ptr<image_buffer> rendered_element();
    // The effect's content, drawn offscreen in the primitive units.
    std::unique_ptr<image_buffer> rendered_content();
    // What the target already holds under the region.
    std::unique_ptr<image_buffer> background_view();
    // Black where `source` has alpha, with that alpha.
    std::unique_ptr<image_buffer> alpha_of(image_buffer& source);

    filter_element& effect_;
    graphic_element& target_;
    raster_canvas& canvas_;
    effect_region region_;
    agg::trans_affine context_transform_;
    agg::trans_affine primitive_transform_;
    std::vector<std::unique_ptr<named_buffer>> buffers_;
    std::vector<const filter_element*> running_;
};

} // namespace dorlin
