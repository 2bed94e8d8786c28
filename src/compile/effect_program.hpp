// An effect (filter, clip path, mask, group opacity) as the compile makes
// it from its elements: the region it covers, and its steps in order, each
// a plain value holding the names it reads and writes, its subregion, its
// colour space and the parameters of its operation. Tiles run the steps;
// nothing here refers to an element.
#pragma once

#include "base/effect_values.hpp"
#include "pictures/raster_picture.hpp"
#include "syntax/viewport_reader.hpp"

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace dorlin {

// The operations of the steps, with their parameters as read.

// Passes its input on (a primitive of no known kind); on a clip path or
// mask, lays the input over the result when they differ.
struct pass_step {};

// Clip paths and masks: the rendered element (the buffer with the empty
// name) scaled per pixel by a coverage read from the content: its alpha for
// a clip path or an alpha mask, its luminance times its alpha for a mask.
struct coverage_step {
    bool clip = false;
    bool alpha = false;
};

// feGaussianBlur; deviations doubled (the blur's radius is 2 sigma),
// negative when not given.
struct blur_step {
    double x_deviation = -1.0;
    double y_deviation = -1.0;
    edge_mode edges = edge_mode::none;
};

struct offset_step {
    double dx = 0.0;
    double dy = 0.0;
};

struct flood_step {
    rgba8 color{0, 0, 0, 255};
    double opacity = 1.0;
};

// feMerge: its inputs are the step's, in order.
struct merge_step {};

struct blend_step {
    blend_mode mode = blend_mode::normal;
};

// feColorMatrix: the 4 x 5 matrix its type and values make.
struct color_matrix_step {
    std::array<double, 20> rows{};
};

// feComponentTransfer: R, G, B, A tables.
struct component_transfer_step {
    std::array<channel_table, 4> tables{};
};

struct composite_step {
    composite_operator op = composite_operator::over;
    double k[4] = {0, 0, 0, 0};
};

// feConvolveMatrix, its defaults applied (target, divisor); an invalid
// one disables the filter.
struct convolve_step {
    int order_x = 3, order_y = 3;
    std::vector<double> kernel;
    double divisor = 1.0;
    double bias = 0.0;
    int target_x = 1, target_y = 1;
    edge_mode edges = edge_mode::duplicate;
    double unit_x = 0.0, unit_y = 0.0; // 0: one buffer pixel
    bool preserve_alpha = false;
    bool valid = true;
};

struct displacement_step {
    double scale = 0.0;
    int x_channel = 3; // R, G, B, A: 0..3
    int y_channel = 3;
};

// feDropShadow; deviations doubled as the blur's.
struct drop_shadow_step {
    double dx = 2.0, dy = 2.0;
    double x_deviation = 4.0, y_deviation = 4.0;
    flood_color flood;
};

// feImage: a decoded picture fitted into the subregion, or an element of
// the document, compiled into the k-th piece of the effect's content.
struct image_step {
    std::shared_ptr<const raster_picture> picture;
    aspect_ratio ratio;
    bool draws_element = false;
    unsigned piece = 0;
};

// The light of a lighting step, positions in the primitive units.
struct light_values {
    light_kind kind = light_kind::distant;
    double azimuth = 0.0, elevation = 0.0;
    double position[3] = {0, 0, 0};
    double points_at[3] = {0, 0, 0};
    double specular_exponent = 1.0;
    double cone_angle = -1.0; // degrees; negative when there is no cone
};

// feDiffuseLighting and feSpecularLighting.
struct lighting_step {
    bool specular = false;
    double surface_scale = 1.0;
    double constant = 1.0;
    double exponent = 1.0; // specular only
    double unit = 0.0;     // kernelUnitLength, 0 for one buffer pixel
    flood_color color;
    bool has_light = false;
    light_values light;
};

struct morphology_step {
    bool dilate = false;
    double rx = 0.0, ry = 0.0;
};

struct tile_step {};

struct turbulence_step {
    double base_x = 0.0, base_y = 0.0;
    int octaves = 1;
    double seed = 0.0;
    bool fractal = false;
    bool stitch = false;
};

using step_operation =
    std::variant<pass_step, coverage_step, blur_step, offset_step, flood_step, merge_step, blend_step,
                 color_matrix_step, component_transfer_step, composite_step, convolve_step, displacement_step,
                 drop_shadow_step, image_step, lighting_step, morphology_step, tile_step, turbulence_step>;

struct effect_step {
    // The buffers read, by name ("in", "in2", the merge nodes' ...), and
    // the result's name; "in" as written is the buffer a step on a clip
    // path or mask lays over its result.
    std::vector<std::string> inputs;
    std::string in;
    std::string result;
    // x, y, width, height.
    region_length subregion[4];
    step_operation operation;
};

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

// The steps of an effect as a graph, worked out once when the document is
// compiled: which buffer each step reads (a source image or the result of
// an earlier step), in which colour space it works, after which step a
// result is read no more, and how many buffers are alive at once at most.
// Tiles only follow the plan.
struct filter_plan {
    // Steps run as a graph, each into a result of its own (filters), or
    // all on the buffer with the empty name (clip paths, masks, opacity).
    bool graph = false;
    std::vector<effect_step> steps;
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
};

// Where an effect applies, as its element resolved it.
struct effect_frame {
    int region_units = effect_units::object_bounding_box;
    int content_units = effect_units::user_space;
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    // How far the effect region may reach beyond the canvas's draw area,
    // as a scale of that area about its centre.
    double region_scale = 2.0;
    // Whether the region is all the element draws rather than a box about
    // its geometry (group opacity, a clip path).
    bool region_is_drawing = false;
    // How far such a region reaches beyond the drawing, in user units:
    // left, top, right, bottom (the blurs and shadows of filter functions).
    double reach[4] = {0.0, 0.0, 0.0, 0.0};
    // A clip path: its content is drawn as geometry only.
    bool clip_path = false;
};

// An effect as the compile prepared it, shared by all its uses.
struct effect_program {
    effect_frame frame;
    filter_plan plan;
    // A filter that finds no step to run, of its own or borrowed, hides
    // its element, as does a step written in error; group opacity has no
    // steps and only lays the drawing on.
    bool hides_element = false;
    // Whether applying it draws the effect's own content.
    bool reads_content = false;
    // Whether it reads the element's fill or stroke paint.
    bool reads_element_paint = false;
};

} // namespace dorlin
