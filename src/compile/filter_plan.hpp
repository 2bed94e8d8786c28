// The steps of a filter as a graph, worked out once when the document is
// compiled: which buffer each step reads (a source image or the result of
// an earlier step), in which colour space it works, after which step a
// result is read no more, and how many buffers are alive at once at most.
// Tiles only follow the plan.
#pragma once

#include "render/effects/color_space.hpp"

#include <vector>

namespace dorlin {

class filter_element;
class filter_primitive;

// Inputs that are not results of steps.
namespace filter_source {
constexpr int source_graphic = -1;
constexpr int source_alpha = -2;
constexpr int background_image = -3;
constexpr int background_alpha = -4;
constexpr int fill_paint = -5;
constexpr int stroke_paint = -6;
constexpr int count = 6;
const char* name(int source);
} // namespace filter_source

struct filter_plan {
    // Steps run as a graph, each into a result of its own (filters), or
    // all on the buffer with the empty name (clip paths, masks, opacity).
    bool graph = false;
    std::vector<const filter_primitive*> steps;
    // Per step: the buffers it reads, a source (negative) or a step.
    std::vector<std::vector<int>> inputs;
    // Per step: the colour space it works in.
    std::vector<color_space> spaces;
    // Per step: the last step that reads its result (the number of steps
    // for the one laid onto the canvas).
    std::vector<int> last_use;
    // Buffers that may be alive at once, conversions between colour
    // spaces counted.
    int peak_buffers = 2;

    static filter_plan make(const filter_element& effect, std::vector<const filter_primitive*> steps);
};

} // namespace dorlin
