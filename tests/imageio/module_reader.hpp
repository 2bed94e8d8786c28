// The module as OpenImageIO loads it: readers made by OpenImageIO itself
// for a file name, found through the plug-in search path the test's
// environment names (OIIO_LIBRARY_PATH, the build's module folder).
#pragma once

#include "support/base/fixtures.hpp"

#include <OpenImageIO/imageio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dorlin::test {

inline std::string imageio_fixture(const std::string& name) { return testing::fixture("imageio", name); }
using testing::example;

// Opened with `dorlin:maxlevel` set to `finest` (none when negative).
inline std::unique_ptr<OIIO::ImageInput> open_reader(const std::string& path, int finest = -1)
{
    OIIO::ImageSpec config;
    if (finest >= 0) config.attribute("dorlin:maxlevel", finest);
    auto in = OIIO::ImageInput::open(path, &config);
    EXPECT_TRUE(in) << path << ": " << OIIO::geterror();
    if (in) {
        EXPECT_STREQ(in->format_name(), "dorlin");
    }
    return in;
}

using pixel_block = std::vector<std::uint8_t>;

constexpr int read_tile_side = 256;
constexpr std::size_t read_tile_bytes = std::size_t(read_tile_side) * read_tile_side * 4;

// One tile as OpenImageIO's reading call hands it out, R, G, B, A bytes
// converted to bytes (no conversion: they are bytes already), placed in a
// 256 x 256 block. Of a level smaller than a tile only the level's pixels
// are read; the rest of the block stays as `fill` leaves it.
inline pixel_block read_tile(OIIO::ImageInput& in, int miplevel, int x, int y, std::uint8_t fill = 0)
{
    pixel_block p(read_tile_bytes, fill);
    const OIIO::ImageSpec s = in.spec_dimensions(0, miplevel);
    const int x_end = std::min(x + read_tile_side, s.width), y_end = std::min(y + read_tile_side, s.height);
    EXPECT_TRUE(in.read_tiles(0, miplevel, x, x_end, y, y_end, 0, 1, 0, 4, OIIO::TypeDesc::UINT8, p.data(), 4,
                              read_tile_side * 4))
        << in.geterror();
    return p;
}

} // namespace dorlin::test
