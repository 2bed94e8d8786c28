#include "compile/colour_ramp.hpp"

#include "base/opacity_alpha.hpp"

#include <algorithm>

namespace dorlin {

namespace {

// Offsets closer than this count as equal: no entries between them.
constexpr double offset_epsilon = 1e-9;
// Entries are sampled at their centres, 1/1024 after each 1/512 step.
constexpr double entry_step = 1.0 / colour_ramp::size_;
constexpr double entry_centre = entry_step / 2;

int channel_between(int from, int to, int f) { return from + (to - from) * f / 256; }

// The colour at p between stops s and t standing at offsets from and to.
rgba8 colour_at(const ramp_stop& s, double from, const ramp_stop& t, double to, double p)
{
    const double span = to - from;
    if (span < offset_epsilon) return t.colour;
    const int f = int((p - from) / span * 256 + 0.5);
    const rgba8& a = s.colour;
    const rgba8& b = t.colour;
    return rgba8(agg::int8u(channel_between(a.r, b.r, f)), agg::int8u(channel_between(a.g, b.g, f)),
                 agg::int8u(channel_between(a.b, b.b, f)), agg::int8u(channel_between(a.a, b.a, f)));
}

} // namespace

void colour_ramp::build(const std::vector<ramp_stop>& stops)
{
    colours_.fill(rgba8(0, 0, 0, 0));
    stop_alphas_.fill(0);
    std::array<bool, size_> covered{};
    applied_opacity_ = 1.0;
    stops_ = 0;
    const ramp_stop* first = nullptr;
    const ramp_stop* previous = nullptr;
    // A stop placed before an earlier one stands at the earlier offset, so
    // the offsets never run backwards and the ends below are well defined.
    double first_offset = 0, previous_offset = 0;
    for (const ramp_stop& written : stops) {
        const ramp_stop* stop = &written;
        const double offset = previous ? std::max(stop->offset, previous_offset) : stop->offset;
        if (previous) {
            const double start = previous_offset, end = offset;
            for (int k = 0;; ++k) {
                const double p = start + entry_centre + k * entry_step;
                if (!(p <= end)) break;
                const int i = int(p * size_);
                if (i < 0 || i >= size_) continue;
                colours_[i] = colour_at(*previous, previous_offset, *stop, offset, p);
                stop_alphas_[i] = colours_[i].a;
                covered[i] = true;
            }
        } else {
            first = stop;
            first_offset = offset;
        }
        previous = stop;
        previous_offset = offset;
        ++stops_;
    }
    // Before the first stop the ramp keeps the first stop's colour and past
    // the last the last's, whatever the spread method: a single stop thus
    // paints its colour everywhere.
    for (int i = 0; first && i < size_; ++i) {
        if (covered[i]) continue;
        const double centre = (i + 0.5) * entry_step;
        if (centre < first_offset) colours_[i] = first->colour;
        else if (centre >= previous_offset) colours_[i] = previous->colour;
        stop_alphas_[i] = colours_[i].a;
    }
    if (previous) last_ = previous->colour;
}

void colour_ramp::flatten_to_last()
{
    colours_.fill(last_);
    stop_alphas_.fill(last_.a);
    applied_opacity_ = 1.0;
}

void colour_ramp::apply_opacity(double opacity)
{
    for (int i = 0; i < size_; ++i) colours_[i].a = alpha_under_opacity(opacity, stop_alphas_[i]);
    applied_opacity_ = opacity;
}

} // namespace dorlin
