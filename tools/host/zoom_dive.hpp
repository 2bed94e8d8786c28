// `dorlin-host scene --zoom-into X,Y --frames N`: a camera facing the
// texture square flies into one point, from a first frame that shows the
// whole square to a last one whose pixels are level-24 pixels. Each pixel
// centre is one sample carrying that pixel's footprint, so every frame reads
// the level its scale asks for; the run report lists them.
#pragma once

#include "plugin_library.hpp"
#include "texture_options.hpp"

namespace dorlin::host {

struct dive_request {
    picture_arguments picture; // the output names the frames: OUT-000.png ...
    int width = 0, height = 0;
    float x = 0, y = 0; // the point dived into, -1..1 across the square
    int frames = 0;     // at least 2
};

int run_zoom_dive(const plugin_library& plugin, const dive_request& r);

// The file of frame `index` of `frames`: OUT.png becomes OUT-007.png, with
// as many digits as the last frame's number needs (at least three).
std::string frame_file(const std::string& output, int index, int frames);

// The level the plug-in reads for a footprint of `step` texture units on
// both axes: 2 / step footprints across the square, their bit length,
// within the pyramid's 1..24.
int level_for_step(float step);

} // namespace dorlin::host
