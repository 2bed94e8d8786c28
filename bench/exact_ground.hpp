// The host program's ground-plane view of the 32 x 32 checkerboard, drawn
// without the plug-in: each pixel is the exact average of the scene over
// its square, which is what oversampling approaches as its samples grow
// without bound. The pattern is known in closed form (square (i, j) of the
// document is black where i + j is odd), so the picture depends only on
// the camera, the haze and the sky.
#pragma once

#include <cstdint>
#include <vector>

namespace dorlin::bench {

struct exact_ground_options {
    // Scan lines per pixel grow with the squares a pixel spans in depth:
    // `lines_per_square` for each, at least `least_lines`, at most
    // `most_lines`.
    int lines_per_square = 64, least_lines = 256, most_lines = 8192;
    int threads = 0; // 0: every core
};

// RGBA, 8 bits a channel, rounded as the host program rounds its pixels.
std::vector<std::uint8_t> exact_checkerboard_ground(const exact_ground_options& options = {});

} // namespace dorlin::bench
