// The context of one effect applied to one element at one place of the
// render tree: the effect region in device pixels of the canvas, the
// transforms into the offscreen buffers, and the named buffers the steps
// read and write. Buffers are made on first request and all go with the
// context, which lives on the stack of one render.
#pragma once

#include "render/effect_application.hpp"
#include "render/image_buffer.hpp"

#include <agg_trans_affine.h>

#include <memory>
#include <vector>

namespace dorlin {

class filter_element;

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

class req_filter {
public:
    // The longest side of an effect region. A filter may reach twice as far
    // as the canvas it draws on, and that canvas may itself be the buffer
    // of an effect further out: without a bound, a few nested filters on
    // large elements would ask for buffers of gigabytes.
    static constexpr double max_region_side = 2048.0;

    // Computes the region and the transforms for applying `effect` at
    // `place`.
    req_filter(const filter_element& effect, const effect_application& place);

    // False when the region can't reach the pixels of the place's canvas,
    // whatever the element's exact bounds are: the effect would leave them
    // unchanged, so it need not be measured or run there.
    static bool may_reach_canvas(const filter_element& effect, const effect_application& place);
    req_filter(const req_filter&) = delete;
    req_filter& operator=(const req_filter&) = delete;

    // The first buffer of that name, made now if there is none.
    named_buffer& buffer(const char* name);
    // Makes a new buffer for the name; raises svg::exception when the
    // image can't be made.
    named_buffer& add(const char* name);

    const effect_region& region() const { return region_; }
    const agg::trans_affine& context_transform() const { return context_transform_; }
    const agg::trans_affine& primitive_transform() const { return primitive_transform_; }
    const filter_element& effect() const { return effect_; }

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

    const filter_element& effect_;
    const effect_application& place_;
    effect_region region_;
    agg::trans_affine context_transform_;
    agg::trans_affine primitive_transform_;
    std::vector<std::unique_ptr<named_buffer>> buffers_;
};

} // namespace dorlin
