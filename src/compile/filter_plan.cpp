#include "compile/filter_plan.hpp"

#include "document/elements/effects/filter_element.hpp"
#include "document/elements/effects/filter_primitive.hpp"

#include <algorithm>
#include <cstring>

namespace dorlin {

namespace filter_source {

namespace {
const char* const names[count] = {"SourceGraphic", "SourceAlpha", "BackgroundImage",
                                  "BackgroundAlpha", "FillPaint", "StrokePaint"};
} // namespace

const char* name(int source) { return source < 0 && source >= -count ? names[-source - 1] : ""; }

} // namespace filter_source

namespace {

int source_of(const char* name)
{
    for (int s = -1; s >= -filter_source::count; --s)
        if (std::strcmp(name, filter_source::name(s)) == 0) return s;
    return 0;
}

// The input a name stands for before step `at`: a source, the latest
// result of that name, or, for the empty name and names no earlier step
// gave, the previous result (the source image for the first step).
int resolve_input(const char* name, int at, const std::vector<const filter_primitive*>& steps)
{
    if (const int s = source_of(name)) return s;
    if (*name) {
        for (int k = at - 1; k >= 0; --k)
            if (std::strcmp(steps[std::size_t(k)]->result(), name) == 0) return k;
    }
    return at == 0 ? filter_source::source_graphic : at - 1;
}

} // namespace

filter_plan filter_plan::make(const filter_element& effect, std::vector<const filter_primitive*> steps)
{
    filter_plan plan;
    plan.graph = std::strcmp(effect.name(), "filter") == 0;
    plan.steps = std::move(steps);
    if (!plan.graph) return plan;

    const int n = int(plan.steps.size());
    plan.inputs.resize(std::size_t(n));
    plan.last_use.assign(std::size_t(n), -1);
    bool sources[filter_source::count] = {};
    for (int i = 0; i < n; ++i) {
        const filter_primitive& p = *plan.steps[std::size_t(i)];
        plan.spaces.push_back(p.working_space(effect));
        for (int k = 0; k < p.input_count(); ++k) {
            const int in = resolve_input(p.input_name(k), i, plan.steps);
            plan.inputs[std::size_t(i)].push_back(in);
            if (in >= 0) plan.last_use[std::size_t(in)] = i;
            else sources[-in - 1] = true;
        }
    }
    if (n > 0) plan.last_use[std::size_t(n - 1)] = n;
    // The silhouette is made from the drawn element.
    if (sources[-filter_source::source_alpha - 1]) sources[-filter_source::source_graphic - 1] = true;

    int live_most = 0;
    for (int i = 0; i < n; ++i) {
        int live = 1; // the result being made
        for (int k = 0; k < i; ++k)
            if (plan.last_use[std::size_t(k)] >= i) ++live;
        live_most = std::max(live_most, live);
    }
    const int source_count = int(std::count(std::begin(sources), std::end(sources), true));
    // Each buffer may be held in both colour spaces.
    plan.peak_buffers = 2 * (source_count + live_most) + 1;
    return plan;
}

} // namespace dorlin
