// What a texture image is made from. The level a sample reads by default,
// its filter radius and its fidelity travel with each query instead
// (sampler.hpp): they may change from one sample to the next and keep the
// image and its tiles.
#pragma once

#include "base/color.hpp"

#include <cstdint>
#include <string>

namespace dorlin {

struct image_options {
    // The document to read, of any length; empty names none, and the image
    // then draws nothing.
    std::string document_path;
    // What every tile is drawn on; the image's owner may change it later
    // (image::set_background).
    rgba8 background{0, 0, 0, 0};
    // Megabytes the tile cache may hold, records and pixels; 0 is no limit.
    std::int32_t memory_budget = 0;
};

} // namespace dorlin
