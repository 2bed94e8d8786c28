// An SVG document or texture wrapper read as one tiled, MIP-mapped image:
// level 0 is the finest level the open asked for, each next level half as
// wide down to 1 x 1, every tile drawn by the engine when it is read.
//
// Reads name their level, and the engine draws distinct tiles at once, so
// tile and scanline reads on any number of threads run side by side. Only
// seek_subimage (which changes the current level's description) takes the
// reader's lock.
#pragma once

#include "texture/image.hpp"

#include <OpenImageIO/imageio.h>

#include <atomic>
#include <memory>

namespace dorlin::imageio {

class svg_input final : public OIIO::ImageInput {
public:
    svg_input();
    ~svg_input() override;

    const char* format_name() const override { return "dorlin"; }
    int supports(OIIO::string_view feature) const override;
    bool valid_file(const std::string& filename) const override;

    bool open(const std::string& name, OIIO::ImageSpec& newspec) override;
    bool open(const std::string& name, OIIO::ImageSpec& newspec, const OIIO::ImageSpec& config) override;
    bool close() override;

    int current_miplevel() const override;
    bool seek_subimage(int subimage, int miplevel) override;
    OIIO::ImageSpec spec_dimensions(int subimage, int miplevel = 0) override;

    bool read_native_tile(int subimage, int miplevel, int x, int y, int z, void* data) override;
    bool read_native_scanline(int subimage, int miplevel, int y, int z, void* data) override;
    bool read_native_scanlines(int subimage, int miplevel, int ybegin, int yend, int z, void* data) override;

private:
    // The engine level that MIP level `miplevel` is, or -1 when there is
    // no such level of subimage 0.
    int engine_level(int subimage, int miplevel) const;
    OIIO::ImageSpec level_description(int level, bool with_metadata) const;

    std::unique_ptr<image> image_;
    int finest_level_ = 0;
    std::atomic<int> current_miplevel_{0};
};

} // namespace dorlin::imageio
