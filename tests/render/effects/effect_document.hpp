// A fixture document of the effects, to be drawn onto a tile canvas at one
// pixel per user unit, with its pixels read back as (r, g, b, a).
#pragma once

#include "render/raster_canvas.hpp"
#include "support/base/fixtures.hpp"
#include "support/base/pixels.hpp"
#include "support/document/document_probe.hpp"
#include "support/render/drawn_document.hpp"

#include <memory>

namespace effects_test {

using dorlin::testing::black;
using dorlin::testing::clear;
using dorlin::testing::expect_pixels;
using dorlin::testing::probe;
using dorlin::testing::px;
using dorlin::testing::red;

// `name` is a fixture of tests/fixtures/effects.
class effect_document : public dorlin::testing::document_image {
public:
    effect_document(const char* name, unsigned width, unsigned height, dorlin::rgba8 background = dorlin::rgba8(0, 0, 0, 0))
        : document_image(dorlin::testing::fixture("effects", name), width, height, background)
    {
    }

    // A tile canvas over the whole image, cleared to the background.
    std::unique_ptr<dorlin::raster_canvas> canvas()
    {
        return std::make_unique<dorlin::raster_canvas>(image().rbuf(), agg::rect_d(0, 0, width(), height()),
                                                       background());
    }

    effect_document& draw()
    {
        document_image::draw();
        return *this;
    }
};

} // namespace effects_test
