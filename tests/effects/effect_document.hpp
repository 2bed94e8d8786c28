// A fixture document of the effects drawn once onto a tile canvas at one
// pixel per user unit, with its pixels read back as (r, g, b, a).
#pragma once

#include "document/document_probe.hpp"
#include "render/canvas_scene.hpp"
#include "render/tree_drawing.hpp"

#include "document/document_root.hpp"
#include "base/image_buffer.hpp"
#include "render/raster_canvas.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace effects_test {

using canvas_test::px;

constexpr px clear{0, 0, 0, 0};
constexpr px red{255, 0, 0, 255};
constexpr px black{0, 0, 0, 255};

class effect_document {
public:
    effect_document(const char* name, unsigned width, unsigned height, dorlin::rgba8 background = dorlin::rgba8(0, 0, 0, 0))
        : image_(width, height), background_(background)
    {
        root_.load(dorlin::testing::fixture("effects", name).c_str());
    }

    // A tile canvas over the whole image, cleared to the background.
    std::unique_ptr<dorlin::raster_canvas> canvas()
    {
        return std::make_unique<dorlin::raster_canvas>(image_.rbuf(), agg::rect_d(0, 0, image_.width(), image_.height()),
                                                       background_);
    }

    effect_document& draw()
    {
        dorlin::testing::draw_document(root_, image_.rbuf(), agg::trans_affine(), background_);
        return *this;
    }

    px at(int x, int y) const
    {
        const agg::int8u* p = image_.rbuf().row_ptr(y) + 4 * x;
        return {p[2], p[1], p[0], p[3]};
    }

    template <class T>
    T& by_id(const char* id)
    {
        return dynamic_cast<T&>(*dorlin::testing::by_id(root_, id));
    }

    dorlin::document_root& root() { return root_; }

private:
    dorlin::document_root root_;
    dorlin::owned_image image_;
    dorlin::rgba8 background_;
};

struct probe {
    const char* what;
    int x, y;
    px expected;
};

inline void expect_pixels(const effect_document& d, std::initializer_list<probe> probes)
{
    for (const probe& p : probes) EXPECT_EQ(d.at(p.x, p.y), p.expected) << p.what << " at " << p.x << ", " << p.y;
}

} // namespace effects_test
