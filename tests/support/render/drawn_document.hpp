// Documents drawn as tiles are: loaded for drawing, compiled into a render
// tree once, then the tree drawn onto a raster canvas, with the pixels read
// back as (r, g, b, a) and the elements reachable by id.
#pragma once

#include "compile/document_compiler.hpp"
#include "document/document_root.hpp"
#include "base/image_buffer.hpp"
#include "render/raster_canvas.hpp"
#include "render/tree_renderer.hpp"
#include "support/base/pixels.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dorlin::testing {

// The whole document onto `target`, cleared to `background`, `base` mapping
// document space onto its pixels.
inline void draw_document(document_root& root, rendering_buffer& target, const agg::trans_affine& base,
                          const rgba8& background, double contour_width = 0.0)
{
    const std::unique_ptr<render_tree> tree = compile_document(root);
    raster_canvas canvas(target, agg::rect_d(0, 0, target.width(), target.height()), background);
    canvas.set_contour_width(contour_width);
    tree_renderer(*tree, canvas).render(base);
}

// A document file loaded for drawing, beside an image of its own that it
// is drawn onto at one pixel per user unit, or under a given base.
class document_image {
public:
    document_image(const std::string& path, unsigned width, unsigned height,
                   const rgba8& background = rgba8(0, 0, 0, 0))
        : image_(width, height), background_(background)
    {
        load_document(root_, path.c_str());
    }

    document_image& draw(const agg::trans_affine& base = agg::trans_affine())
    {
        draw_document(root_, image_.rbuf(), base, background_);
        return *this;
    }

    px at(int x, int y) const { return pixel_at(image_.rbuf(), x, y); }

    // One row of pixels as characters: `mark` where the pixel equals
    // `colour`, '.' where it is clear, '?' otherwise.
    std::string row(int y, const px& colour, char mark = '#') const
    {
        std::string s;
        for (int x = 0; x < width(); ++x) {
            const px p = at(x, y);
            s += p == colour ? mark : (p == clear ? '.' : '?');
        }
        return s;
    }

    int width() const { return int(image_.width()); }
    int height() const { return int(image_.height()); }

    // The element registered under `id`, which must be a T.
    template <class T>
    T& by_id(const char* id)
    {
        const int index = root_.elements().find(id);
        EXPECT_NE(index, -1) << id;
        auto* e = dynamic_cast<T*>(root_.elements().at(index));
        EXPECT_NE(e, nullptr) << id;
        return *e;
    }

    document_root& root() { return root_; }
    owned_image& image() { return image_; }
    const rgba8& background() const { return background_; }

private:
    document_root root_;
    owned_image image_;
    rgba8 background_;
};

// A document file drawn once, on its loading.
class drawn_document : public document_image {
public:
    drawn_document(const std::string& path, unsigned width, unsigned height,
                   const agg::trans_affine& base = agg::trans_affine(), const rgba8& background = rgba8(0, 0, 0, 0))
        : document_image(path, width, height, background)
    {
        draw(base);
    }
};

} // namespace dorlin::testing
