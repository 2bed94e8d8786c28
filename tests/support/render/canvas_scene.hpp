// A small document of hand-made paths drawn through the canvases, with its
// pixels read back as (r, g, b, a).
#pragma once

#include "document/element_table.hpp"
#include "document/attribute_record.hpp"
#include "document/attribute_table.hpp"
#include "document/elements/shapes/dash_element.hpp"
#include "base/image_buffer.hpp"
#include "base/path_storage.hpp"
#include "compile/tree_compiler.hpp"
#include "render/raster_canvas.hpp"
#include "compile/render_tree_builder.hpp"
#include "support/base/pixels.hpp"

#include <initializer_list>
#include <memory>

namespace canvas_test {

using dorlin::testing::clear;
using dorlin::testing::px;
constexpr px opaque_black = dorlin::testing::black;

// A raster canvas over a scene's image that takes paths with attribute
// records, as the compile turns them into items, under a fixed base.
class scene_canvas {
public:
    scene_canvas(dorlin::owned_image& image, const dorlin::rgba8& background, const agg::trans_affine& base,
                 dorlin::attribute_table& attributes, dorlin::element_table& elements, dorlin::path_storage& paths)
        : raster_(image.rbuf(), agg::rect_d(0, 0, image.width(), image.height()), background),
          compiler_(builder_, attributes, elements, paths), base_(base)
    {
    }

    void draw_path(unsigned start, const agg::trans_affine& element_transform, const dorlin::attribute_record& record)
    {
        raster_.draw(compiler_.item_of(start, element_transform, record), base_, paint_transform_);
    }
    void set_paint_transform(const agg::trans_affine* m) { paint_transform_ = m; }
    // The item draw_path draws, as the compile makes it.
    dorlin::draw_item item_of(unsigned start, const agg::trans_affine& element_transform,
                              const dorlin::attribute_record& record)
    {
        return compiler_.item_of(start, element_transform, record);
    }

    double gamma_exponent() const { return raster_.gamma_exponent(); }
    unsigned gamma_of(unsigned cover) const { return raster_.gamma_of(cover); }
    bool clip_mode() const { return raster_.clip_mode(); }
    void set_clip_mode(bool on) { raster_.set_clip_mode(on); }
    void set_contour_width(double width) { raster_.set_contour_width(width); }
    dorlin::raster_canvas& raster() { return raster_; }

private:
    dorlin::raster_canvas raster_;
    dorlin::render_tree_builder builder_;
    dorlin::tree_compiler compiler_;
    agg::trans_affine base_;
    const agg::trans_affine* paint_transform_ = nullptr;
};

class scene {
public:
    scene(unsigned width, unsigned height, dorlin::rgba8 background = dorlin::rgba8(0, 0, 0, 0))
        : image_(width, height), background_(background)
    {
    }

    // A tile canvas over the whole image.
    std::unique_ptr<scene_canvas> canvas(const agg::trans_affine& base = agg::trans_affine())
    {
        return std::make_unique<scene_canvas>(image_, background_, base, attributes, elements, paths);
    }

    unsigned rect(double x1, double y1, double x2, double y2)
    {
        const unsigned id = paths.start_new_path();
        paths.move_to(x1, y1);
        paths.line_to(x2, y1);
        paths.line_to(x2, y2);
        paths.line_to(x1, y2);
        paths.close_polygon();
        return id;
    }

    unsigned line(double x1, double y1, double x2, double y2)
    {
        const unsigned id = paths.start_new_path();
        paths.move_to(x1, y1);
        paths.line_to(x2, y2);
        return id;
    }

    // A dash element whose run holds exactly these lengths.
    int dashes(std::initializer_list<float> lengths)
    {
        auto* d = new dorlin::dash_element(nullptr, 1, "");
        int first = -1, last = -1;
        for (float v : lengths) {
            last = attributes.add(dorlin::slot::dash_item, dorlin::float_value(v));
            if (first == -1) first = last;
        }
        d->set_attribute_run(first, last);
        return place(d);
    }

    // Gives the element a row of its own.
    int place(dorlin::element* e)
    {
        const int index = elements.append("");
        elements.place(index, e);
        e->set_index(index);
        e->set_last_index(index);
        return index;
    }

    px at(int x, int y) const { return dorlin::testing::pixel_at(image_.rbuf(), x, y); }

    dorlin::owned_image& image() { return image_; }

    dorlin::path_storage paths;
    dorlin::attribute_table attributes;
    dorlin::element_table elements;

private:
    dorlin::owned_image image_;
    dorlin::rgba8 background_;
};

// Fill off, an opaque stroke of the given width with butt caps.
inline dorlin::attribute_record stroke_only(float width, dorlin::packed_argb colour = 0xFF000000u)
{
    using namespace dorlin;
    attribute_record a;
    a.set(slot::fill_on, 0);
    a.set(slot::stroke_on, 1);
    a.set(slot::stroke_colour, colour);
    a.set_float(slot::stroke_width, width);
    a.set(slot::stroke_linecap, 0);
    return a;
}

} // namespace canvas_test
