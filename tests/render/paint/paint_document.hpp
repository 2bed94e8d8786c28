// A fixture document of tests/fixtures/paint loaded, prepared and drawn
// once onto transparent black at one pixel per user unit (or under a given
// base transform), with its elements reachable by id.
#pragma once

#include "support/base/fixtures.hpp"
#include "support/base/pixels.hpp"
#include "support/render/drawn_document.hpp"

#include <string>

namespace paint_test {

using dorlin::testing::blue;
using dorlin::testing::clear;
using dorlin::testing::example;
using dorlin::testing::expect_pixels;
using dorlin::testing::lime;
using dorlin::testing::probe;
using dorlin::testing::px;
using dorlin::testing::red;

inline std::string fixture(const char* name) { return dorlin::testing::fixture("paint", name); }

class drawn_document : public dorlin::testing::drawn_document {
public:
    // `name` is a fixture of tests/fixtures/paint, or a path given whole.
    drawn_document(const std::string& name, unsigned width, unsigned height,
                   const agg::trans_affine& base = agg::trans_affine())
        : dorlin::testing::drawn_document(name.find('/') == std::string::npos ? fixture(name.c_str()) : name, width,
                                          height, base)
    {
    }
};

} // namespace paint_test
