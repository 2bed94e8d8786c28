/*
 * Turns a list of filter functions into a chain of steps, choosing an operation for each and
 * widening the effect region along the way. Steps and colour spaces are gathered first, in the
 * order written, and plan_graph then works on the finished lists. Colour functions come down to a
 * matrix or to one table per channel.
 */
#include "compile/filter_functions.hpp"

#include "compile/compiled_effect.hpp"
#include "document/elements/effects/color_matrix_primitive.hpp"
#include "document/elements/effects/component_transfer_primitive.hpp"

#include <algorithm>

namespace dorlin {

namespace {

using matrix = std::array<double, 20>;

// Blends the identity with luminance weights: amount 0 gives the identity, 1 gives three equal
// colour rows. At 0.5 the first row is 0.6063, 0.3576, 0.0361. The colour rows sum to 1 at any
// amount, so greys stay as they are.
matrix grayscale_matrix(double amount)
{
    const double g = 1.0 - amount;
    return {0.2126 + 0.7874 * g, 0.7152 - 0.7152 * g, 0.0722 - 0.0722 * g, 0, 0,
            0.2126 - 0.2126 * g, 0.7152 + 0.2848 * g, 0.0722 - 0.0722 * g, 0, 0,
            0.2126 - 0.2126 * g, 0.7152 - 0.7152 * g, 0.0722 + 0.9278 * g, 0, 0,
            0,                   0,                   0,                   1, 0};
}

// Amount 0 gives the identity here too. At 1 the colour rows sum to 1.351, 1.203 and 0.937, so
// white goes past 1 in red and green.
matrix sepia_matrix(double amount)
{
    const double g = 1.0 - amount;
    return {0.393 + 0.607 * g, 0.769 - 0.769 * g, 0.189 - 0.189 * g, 0, 0,
            0.349 - 0.349 * g, 0.686 + 0.314 * g, 0.168 - 0.168 * g, 0, 0,
            0.272 - 0.272 * g, 0.534 - 0.534 * g, 0.131 + 0.869 * g, 0, 0,
            0,                 0,                 0,                 1, 0};
}

// The colour channels mapped by one linear function, alpha kept.
component_transfer_step colour_transfer(double slope, double intercept)
{
    const channel_table identity = table_over_bytes([](double c) { return c; });
    const channel_table colour = table_over_bytes([=](double c) { return slope * c + intercept; });
    return component_transfer_step{{colour, colour, colour, identity}};
}

step_operation operation_of(const filter_function& f)
{
    switch (f.kind) {
    case filter_function_kind::blur:
        // A deviation of 0 leaves the input as it is.
        if (!(f.amount > 0.0)) return pass_step{};
        return blur_step{2.0 * f.amount, 2.0 * f.amount, edge_mode::none};
    case filter_function_kind::drop_shadow: {
        // The step keeps deviations doubled.
        drop_shadow_step s{f.dx, f.dy, 2.0 * f.blur, 2.0 * f.blur, flood_color{}};
        s.flood.color = f.colour;
        return s;
    }
    case filter_function_kind::brightness: return colour_transfer(f.amount, 0.0);
    // The intercept holds 0.5 in place: with amount 2, 0.75 becomes 1.5 - 0.5 = 1 and 0.25 becomes
    // 0.
    case filter_function_kind::contrast: return colour_transfer(f.amount, 0.5 - 0.5 * f.amount);
    // Amount 1 gives 1 - c; at 0.5 the slope is 0 and every colour value becomes 0.5.
    case filter_function_kind::invert: return colour_transfer(1.0 - 2.0 * f.amount, f.amount);
    case filter_function_kind::opacity: {
        const channel_table identity = table_over_bytes([](double c) { return c; });
        const channel_table alpha = table_over_bytes([&](double c) { return f.amount * c; });
        return component_transfer_step{{identity, identity, identity, alpha}};
    }
    case filter_function_kind::grayscale: return color_matrix_step{grayscale_matrix(f.amount)};
    case filter_function_kind::sepia: return color_matrix_step{sepia_matrix(f.amount)};
    case filter_function_kind::saturate: return color_matrix_step{fe_color_matrix::saturate(f.amount)};
    case filter_function_kind::hue_rotate: return color_matrix_step{fe_color_matrix::hue_rotate(f.amount)};
    case filter_function_kind::reference: break;
    }
    return pass_step{};
}

} // namespace

void add_function_reach(const filter_function& f, double reach[4])
{
    // The reach grows from what earlier functions left in it, and the maxima keep a side from
    // shrinking. From zero, a shadow with dx 10 and blur 2 spreads 6: the left would be 0 - 10 + 6
    // = -4 and stays 0, the right becomes 16.
    double spread = 0.0, dx = 0.0, dy = 0.0;
    if (f.kind == filter_function_kind::blur) spread = 3.0 * f.amount;
    else if (f.kind == filter_function_kind::drop_shadow) {
        spread = 3.0 * f.blur;
        dx = f.dx;
        dy = f.dy;
    } else return;
    // A shadow lies over the moved input and keeps the input: the region
    // holds both.
    reach[0] = std::max(reach[0], reach[0] - dx + spread);
    reach[1] = std::max(reach[1], reach[1] - dy + spread);
    reach[2] = std::max(reach[2], reach[2] + dx + spread);
    reach[3] = std::max(reach[3], reach[3] + dy + spread);
}

effect_program compile_filter_functions(const std::vector<filter_function>& functions)
{
    effect_program program;
    program.frame.region_units = effect_units::object_bounding_box;
    program.frame.content_units = effect_units::user_space;
    program.frame.region_is_drawing = true;
    program.plan.graph = true;
    for (const filter_function& f : functions) {
        // A reference adds neither a step nor any reach; a list of nothing else leaves the plan
        // empty and so hides the element.
        if (f.kind == filter_function_kind::reference) continue;
        effect_step s;
        // The one input has an empty name, which stands for the previous step's result, or the
        // drawn element for the first step.
        s.inputs.emplace_back();
        s.operation = operation_of(f);
        program.plan.steps.push_back(std::move(s));
        program.plan.spaces.push_back(color_space::srgb);
        add_function_reach(f, program.frame.reach);
    }
    plan_graph(program.plan);
    program.hides_element = program.plan.steps.empty();
    return program;
}

} // namespace dorlin
