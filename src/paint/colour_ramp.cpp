#include "paint/colour_ramp.hpp"

#include "elements/use_element.hpp"
#include "elements/visit_context.hpp"
#include "paint/opacity_alpha.hpp"
#include "paint/stop_element.hpp"

namespace dorlin {

namespace {

// Offsets closer than this count as equal: no entries between them.
constexpr double offset_epsilon = 1e-9;
// Entries are sampled at their centres, 1/1024 after each 1/512 step.
constexpr double entry_step = 1.0 / colour_ramp::size_;
constexpr double entry_centre = entry_step / 2;

int channel_between(int from, int to, int f) { return from + (to - from) * f / 256; }

// The stop in order at a row of the gradient: a stop that took over a row
// made by an earlier reference stands there as a placeholder, and its own
// row is skipped like in every walk.
const element* stop_at(const visit_context& context, int row)
{
    const element* e = context.element_at(row);
    if (const auto* placeholder = dynamic_cast<const use_element*>(e); placeholder && !placeholder->proxy())
        e = context.element_at(placeholder->reference());
    else if (e && e->has_document_position())
        return nullptr;
    return e && e->is_a("stop") ? e : nullptr;
}

rgba8 colour_at(const stop_element& s, const stop_element& t, double p)
{
    const double span = t.offset() - s.offset();
    if (span < offset_epsilon) return t.colour();
    const int f = int((p - s.offset()) / span * 256 + 0.5);
    const rgba8& a = s.colour();
    const rgba8& b = t.colour();
    return rgba8(agg::int8u(channel_between(a.r, b.r, f)), agg::int8u(channel_between(a.g, b.g, f)),
                 agg::int8u(channel_between(a.b, b.b, f)), agg::int8u(channel_between(a.a, b.a, f)));
}

} // namespace

void colour_ramp::build(const element& owner, const visit_context& context)
{
    colours_.fill(rgba8(0, 0, 0, 0));
    stop_alphas_.fill(0);
    applied_opacity_ = 1.0;
    const stop_element* previous = nullptr;
    const int first = owner.first_child_index();
    for (int row = first; first != -1 && row <= owner.last_index(); ++row) {
        const auto* stop = static_cast<const stop_element*>(stop_at(context, row));
        if (!stop) continue;
        if (previous) {
            const double start = previous->offset(), end = stop->offset();
            for (int k = 0;; ++k) {
                const double p = start + entry_centre + k * entry_step;
                if (!(p <= end)) break;
                const int i = int(p * size_);
                if (i < 0 || i >= size_) continue;
                colours_[i] = colour_at(*previous, *stop, p);
                stop_alphas_[i] = colours_[i].a;
            }
        }
        previous = stop;
    }
    built_ = true;
}

void colour_ramp::apply_opacity(double opacity)
{
    for (int i = 0; i < size_; ++i) colours_[i].a = alpha_under_opacity(opacity, stop_alphas_[i]);
    applied_opacity_ = opacity;
}

} // namespace dorlin
