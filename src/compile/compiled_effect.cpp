/*
 * Turns an effect element of the document into an effect_program. A list of filter functions is
 * handed on whole, while an element of the filter family gets a frame, which is its region and
 * units, and a plan, which is its primitives made into steps. For a filter proper the plan also
 * gets working spaces and a graph of buffers. Inputs in that graph are plain ints: zero and up is
 * the index of an earlier step, below zero is one of the filter_source buffers. The flags of the
 * whole program are gathered last, from the finished steps and their resolved inputs.
 */
#include "compile/compiled_effect.hpp"

#include "compile/filter_functions.hpp"

#include "document/elements/effects/blend_primitive.hpp"
#include "document/elements/effects/clip_path_element.hpp"
#include "document/elements/effects/color_matrix_primitive.hpp"
#include "document/elements/effects/component_transfer_primitive.hpp"
#include "document/elements/effects/composite_primitive.hpp"
#include "document/elements/effects/convolve_matrix_primitive.hpp"
#include "document/elements/effects/displacement_map_primitive.hpp"
#include "document/elements/effects/drop_shadow_primitive.hpp"
#include "document/elements/effects/filter_element.hpp"
#include "document/elements/effects/filter_function_element.hpp"
#include "document/elements/effects/filter_primitive.hpp"
#include "document/elements/effects/filter_run.hpp"
#include "document/elements/effects/flood_primitive.hpp"
#include "document/elements/effects/gaussian_blur.hpp"
#include "document/elements/effects/image_primitive.hpp"
#include "document/elements/effects/lighting_primitive.hpp"
#include "document/elements/effects/mask_element.hpp"
#include "document/elements/effects/merge_primitive.hpp"
#include "document/elements/effects/morphology_primitive.hpp"
#include "document/elements/effects/offset_primitive.hpp"
#include "document/elements/effects/tile_primitive.hpp"
#include "document/elements/effects/turbulence_primitive.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

namespace filter_source {

namespace {
// Entry k belongs to source -(k + 1), so this order has to follow the numbering of the
// filter_source constants.
const char* const names[count] = {"SourceGraphic", "SourceAlpha", "BackgroundImage",
                                  "BackgroundAlpha", "FillPaint", "StrokePaint"};
} // namespace

// Sources count down from -1: -1 gives names[0], "SourceGraphic", and -3 gives names[2],
// "BackgroundImage". Zero, step indices and numbers below -count give the empty string instead of
// reading outside the table.
const char* name(int source) { return source < 0 && source >= -count ? names[-source - 1] : ""; }

} // namespace filter_source

namespace {

// Sources are negative, so 0 is free to mean that the name is no source, and the caller can test
// the result as a truth value.
int source_of(const char* name)
{
    for (int s = -1; s >= -filter_source::count; --s)
        if (std::strcmp(name, filter_source::name(s)) == 0) return s;
    return 0;
}

// The input a name stands for before step `at`: a source, the latest
// result of that name, or, for the empty name and names no earlier step
// gave, the previous result (the source image for the first step).
int resolve_input(const std::string& name, int at, const std::vector<effect_step>& steps)
{
    // Source names are tried first, so a step that calls its result "SourceAlpha" can't be read
    // back by that name.
    if (const int s = source_of(name.c_str())) return s;
    if (!name.empty()) {
        // Searching backwards lets a later result hide an earlier one of the same name. Starting
        // at `at` - 1 keeps a step from reading itself or a later step, so step inputs lie below
        // their reader, as the counting in plan_graph needs.
        for (int k = at - 1; k >= 0; --k)
            if (steps[std::size_t(k)].result == name) return k;
    }
    // With `at` 3 an unmatched name reads step 2; with `at` 0 there is no step before, and the
    // source image takes its place.
    return at == 0 ? filter_source::source_graphic : at - 1;
}

// The space a primitive works in: its own "color-interpolation-filters",
// else the one that comes down the document to it through the filter that
// holds it, which is another than the one applied when that borrows its
// primitives through xlink:href.
color_space working_space(const filter_primitive& p, const filter_element& effect)
{
    // A negative value means that nothing is set here, so the search goes on outwards: primitive,
    // holding filter, then the linear RGB default. Values from 0 up are cast straight to
    // color_space, so the two numberings must agree.
    if (p.color_interpolation() >= 0) return color_space(p.color_interpolation());
    const auto* holder = kind_cast<const filter_element>(p.parent(), element_family::filter);
    const filter_element& from = holder ? *holder : effect;
    if (from.color_interpolation() >= 0) return color_space(from.color_interpolation());
    return color_space::linear_rgb;
}

// Copies the light's values, both points as three coordinates each, so that the step keeps no
// pointer to the light element.
light_values light_of(const light_source& l)
{
    light_values v;
    v.kind = l.type();
    v.azimuth = l.azimuth();
    v.elevation = l.elevation();
    std::copy(l.position(), l.position() + 3, v.position);
    std::copy(l.points_at(), l.points_at() + 3, v.points_at);
    v.specular_exponent = l.specular_exponent();
    v.cone_angle = l.cone_angle();
    return v;
}

// Serves both lighting primitives: the shared values come first, and `specular` with its exponent
// is set only for the specular kind. Without a light source, has_light and light keep their
// defaults.
lighting_step lighting_of(const lighting_primitive& p)
{
    lighting_step s;
    s.surface_scale = p.surface_scale();
    s.constant = p.constant();
    s.unit = p.unit();
    s.color = p.color();
    if (p.light()) {
        s.has_light = true;
        s.light = light_of(*p.light());
    }
    if (const auto* specular = kind_cast<const fe_specular_lighting>(&p, element_kind::fe_specular_lighting)) {
        s.specular = true;
        s.exponent = specular->exponent();
    }
    return s;
}

// An invalid matrix is still made into a step. `valid` travels with it, and disables_filter later
// reads it to switch the whole filter off.
convolve_step convolve_of(const fe_convolve_matrix& p)
{
    convolve_step s;
    s.order_x = p.order_x();
    s.order_y = p.order_y();
    s.kernel = p.kernel();
    s.divisor = p.divisor();
    s.bias = p.bias();
    s.target_x = p.target_x();
    s.target_y = p.target_y();
    s.edges = p.edges();
    s.unit_x = p.unit_x();
    s.unit_y = p.unit_y();
    s.preserve_alpha = p.preserve_alpha();
    s.valid = p.valid();
    return s;
}

// The kind decides the static_cast, so each case must name the class that belongs to its kind;
// nothing checks it at run time. `pieces` matters to feImage only.
step_operation operation_of(const filter_primitive& p, unsigned pieces)
{
    switch (p.kind()) {
    // The first flag sets a clip apart from a mask; the second carries the mask's alpha() and is
    // false for a clip.
    case element_kind::fe_clip: return coverage_step{true, false};
    case element_kind::fe_mask: return coverage_step{false, static_cast<const fe_mask&>(p).alpha()};
    case element_kind::fe_gaussian_blur: {
        const auto& b = static_cast<const fe_gaussian_blur&>(p);
        return blur_step{b.x_deviation(), b.y_deviation(), b.edges()};
    }
    case element_kind::fe_offset: {
        const auto& o = static_cast<const fe_offset&>(p);
        return offset_step{o.dx(), o.dy()};
    }
    case element_kind::fe_flood: {
        const auto& f = static_cast<const fe_flood&>(p);
        return flood_step{f.color(), f.opacity()};
    }
    // A merge has no values of its own: what it merges is already listed in the inputs that
    // step_of fills.
    case element_kind::fe_merge: return merge_step{};
    case element_kind::fe_blend: return blend_step{static_cast<const fe_blend&>(p).mode()};
    case element_kind::fe_color_matrix: return color_matrix_step{static_cast<const fe_color_matrix&>(p).rows()};
    case element_kind::fe_component_transfer: {
        const auto& t = static_cast<const fe_component_transfer&>(p);
        return component_transfer_step{{t.table(0), t.table(1), t.table(2), t.table(3)}};
    }
    case element_kind::fe_composite: {
        const auto& c = static_cast<const fe_composite&>(p);
        composite_step s;
        s.op = c.operation();
        std::copy(c.k(), c.k() + 4, s.k);
        return s;
    }
    case element_kind::fe_convolve_matrix: return convolve_of(static_cast<const fe_convolve_matrix&>(p));
    case element_kind::fe_displacement_map: {
        const auto& d = static_cast<const fe_displacement_map&>(p);
        return displacement_step{d.scale(), d.x_channel(), d.y_channel()};
    }
    case element_kind::fe_drop_shadow: {
        const auto& d = static_cast<const fe_drop_shadow&>(p);
        return drop_shadow_step{d.dx(), d.dy(), d.x_deviation(), d.y_deviation(), d.flood()};
    }
    case element_kind::fe_image: {
        const auto& i = static_cast<const fe_image&>(p);
        // A reference of -1 means the image names no element. `pieces` is this image's number
        // among the feImage steps, and images that name no element take a number too.
        return image_step{i.picture(), i.ratio(), i.reference() != -1, pieces};
    }
    case element_kind::fe_diffuse_lighting:
    case element_kind::fe_specular_lighting: return lighting_of(static_cast<const lighting_primitive&>(p));
    case element_kind::fe_morphology: {
        const auto& m = static_cast<const fe_morphology&>(p);
        return morphology_step{m.dilates(), m.rx(), m.ry()};
    }
    case element_kind::fe_tile: return tile_step{};
    case element_kind::fe_turbulence: {
        const auto& t = static_cast<const fe_turbulence&>(p);
        return turbulence_step{t.base_x(), t.base_y(), t.octaves(), t.seed(), t.fractal(), t.stitches()};
    }
    // A kind without a case still becomes a step, so that step indices keep matching the order of
    // the walk.
    default: return pass_step{};
    }
}

// Whether the step asks for the effect's own content: clip paths and
// masks, a feImage of an element, and the steps that name the buffers
// whose first request draws the content.
bool reads_content(const effect_step& s)
{
    if (std::holds_alternative<coverage_step>(s.operation)) return true;
    // For an image this answer is final; the buffer names below aren't looked at.
    if (const auto* image = std::get_if<image_step>(&s.operation)) return image->draws_element;
    for (const std::string* name : {&s.in, &s.result})
        if (*name == "#clip" || *name == "#mask") return true;
    return false;
}

// Only a convolution can do this, and one invalid convolution is enough for compile_effect to hide
// the element.
bool disables_filter(const effect_step& s)
{
    const auto* convolve = std::get_if<convolve_step>(&s.operation);
    return convolve && !convolve->valid;
}

// One primitive as a step; `pieces` counts the feImage steps before it.
effect_step step_of(const filter_primitive& p, unsigned pieces)
{
    effect_step s;
    // `inputs` lists the name of each input in order, for plan_graph to resolve, while `in` keeps
    // the one name that reads_content compares.
    for (int k = 0; k < p.input_count(); ++k) s.inputs.emplace_back(p.input_name(k));
    s.in = p.input();
    s.result = p.result();
    s.subregion[0] = p.sub_x();
    s.subregion[1] = p.sub_y();
    s.subregion[2] = p.sub_width();
    s.subregion[3] = p.sub_height();
    s.operation = operation_of(p, pieces);
    return s;
}

} // namespace

// Starts from the frame resolved around the effect element and replaces only the region's units
// and sides; content units, region scale and the flags stay as they were.
effect_frame frame_of(const filter_element& e, double viewport_width, double viewport_height)
{
    effect_frame f = frame_of(e);
    const filter_element::placed_region region = e.region_in(viewport_width, viewport_height);
    f.region_units = region.units;
    // The sides are x, y, width and height in that order, not two corners.
    f.x = region.sides[0];
    f.y = region.sides[1];
    f.width = region.sides[2];
    f.height = region.sides[3];
    return f;
}

effect_frame frame_of(const filter_element& e)
{
    effect_frame f;
    f.region_units = e.region_units();
    f.content_units = e.content_units();
    f.x = e.x();
    f.y = e.y();
    f.width = e.width();
    f.height = e.height();
    f.region_scale = e.region_scale();
    f.region_is_drawing = e.region_is_drawing();
    f.clip_path = e.is_a(element_kind::clip_path);
    return f;
}

// Resolves the inputs first, which settles each last use, then counts the buffers alive at each
// step. Say step 0 reads SourceAlpha, step 1 the previous result, and step 2 step 1 and
// SourceGraphic. The inputs become {-2}, {0} and {1, -1}, and last_use becomes {1, 2, 3}. Two
// sources and at most two live results give a peak of 2 * (2 + 2) + 1 = 9.
void plan_graph(filter_plan& plan)
{
    const int n = int(plan.steps.size());
    // The lists are resized but not cleared, and the loop appends to them, so the plan must come
    // in without inputs.
    plan.inputs.resize(std::size_t(n));
    // -1 stands for a result that no step reads; it counts as alive only while it is being made.
    plan.last_use.assign(std::size_t(n), -1);
    bool sources[filter_source::count] = {};
    for (int i = 0; i < n; ++i) {
        for (const std::string& name : plan.steps[std::size_t(i)].inputs) {
            const int in = resolve_input(name, i, plan.steps);
            plan.inputs[std::size_t(i)].push_back(in);
            // Readers come in rising order, so the last one to write here is the last use.
            if (in >= 0) plan.last_use[std::size_t(in)] = i;
            else sources[-in - 1] = true;
        }
    }
    // The final result gets a use at n, one past the last step, so it outlives the graph.
    if (n > 0) plan.last_use[std::size_t(n - 1)] = n;
    // The silhouette is made from the drawn element.
    if (sources[-filter_source::source_alpha - 1]) sources[-filter_source::source_graphic - 1] = true;

    int live_most = 0;
    for (int i = 0; i < n; ++i) {
        int live = 1; // the result being made
        // A result last read by step i still counts at i, because it is read while the new result
        // is being made.
        for (int k = 0; k < i; ++k)
            if (plan.last_use[std::size_t(k)] >= i) ++live;
        live_most = std::max(live_most, live);
    }
    // Sources are counted as held throughout, without a last use of their own.
    const int source_count = int(std::count(std::begin(sources), std::end(sources), true));
    // Each buffer may be held in both colour spaces.
    plan.peak_buffers = 2 * (source_count + live_most) + 1;
}

filter_plan plan_of(filter_element& effect, attribute_table* attributes, element_table* elements)
{
    filter_steps walk(attributes, elements);
    effect.visit(walk);

    filter_plan plan;
    plan.graph = effect.is_a(element_kind::filter);
    unsigned pieces = 0;
    for (const filter_primitive* p : walk.steps) {
        plan.steps.push_back(step_of(*p, pieces));
        // Counted after the step is made, so the first feImage gets 0: in flood, image, offset,
        // image the two images get 0 and 1.
        if (std::holds_alternative<image_step>(plan.steps.back().operation)) ++pieces;
    }
    // Other effects, such as clip paths, leave with their steps alone; spaces, inputs and last
    // uses stay empty.
    if (!plan.graph) return plan;

    for (const filter_primitive* p : walk.steps) plan.spaces.push_back(working_space(*p, effect));
    plan_graph(plan);
    return plan;
}

// Returns a program on each path, not null: an effect that can't be drawn is told by
// hides_element.
std::unique_ptr<effect_program> compile_effect(effect_element& effect, visit_context& tables, double viewport_width,
                                               double viewport_height)
{
    auto program = std::make_unique<effect_program>();
    if (const auto* functions = kind_cast<filter_function_element>(&effect, element_kind::filter_functions)) {
        *program = compile_filter_functions(functions->functions());
        return program;
    }
    auto* e = kind_cast<filter_element>(&effect, element_family::filter);
    // An effect of no known kind draws nothing.
    if (!e) {
        program->hides_element = true;
        return program;
    }
    program->frame = frame_of(*e, viewport_width, viewport_height);
    program->plan = plan_of(*e, tables.attributes(), tables.elements());
    // A filter without primitives hides its element; another effect without steps doesn't set the
    // flag here.
    program->hides_element = program->plan.steps.empty() && e->is_a(element_kind::filter);
    for (const effect_step& s : program->plan.steps) {
        program->hides_element = program->hides_element || disables_filter(s);
        program->reads_content = program->reads_content || reads_content(s);
    }
    // Only a graph has inputs, so for other effects this loop does nothing.
    for (const std::vector<int>& inputs : program->plan.inputs)
        for (int in : inputs)
            if (in == filter_source::fill_paint || in == filter_source::stroke_paint) program->reads_element_paint = true;
    return program;
}

} // namespace dorlin
