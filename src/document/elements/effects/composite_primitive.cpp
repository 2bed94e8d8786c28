#include "document/elements/effects/composite_primitive.hpp"

#include "render/effects/pixel_values.hpp"
#include "render/effects/req_filter.hpp"
#include "syntax/length.hpp"

#include <cmath>
#include <cstring>

namespace dorlin {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The weights of (i1, i2) for a Porter-Duff operator: r = fa i1 + fb i2.
void weights(fe_composite::op op, float a1, float a2, float& fa, float& fb)
{
    using o = fe_composite::op;
    switch (op) {
    case o::over: fa = 1, fb = 1 - a1; return;
    case o::in: fa = a2, fb = 0; return;
    case o::out: fa = 1 - a2, fb = 0; return;
    case o::atop: fa = a2, fb = 1 - a1; return;
    case o::xor_: fa = 1 - a2, fb = 1 - a1; return;
    default: fa = 1, fb = 1; return;
    }
}

} // namespace

void fe_composite::set_attribute(document_loader& loader, const char* name, const char* value)
{
    static const char* const ks[4] = {"k1", "k2", "k3", "k4"};
    if (read_second_input(name, value)) return;
    if (is(name, "operator")) {
        // An unknown operator leaves "over".
        if (is(value, "over")) op_ = op::over;
        else if (is(value, "in")) op_ = op::in;
        else if (is(value, "out")) op_ = op::out;
        else if (is(value, "atop")) op_ = op::atop;
        else if (is(value, "xor")) op_ = op::xor_;
        else if (is(value, "lighter")) op_ = op::lighter;
        else if (is(value, "arithmetic")) op_ = op::arithmetic;
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (is(name, ks[k])) {
            const double v = to_number(value);
            k_[k] = std::isfinite(v) ? v : 0.0;
            return;
        }
    filter_primitive::set_attribute(loader, name, value);
}

void fe_composite::process(req_filter& effect) const
{
    if (!effect.runs_graph()) return filter_primitive::process(effect);
    const rendering_buffer& first = effect.input(0);
    const rendering_buffer& second = effect.input(1);
    rendering_buffer& out = effect.output();
    const float k1 = float(k_[0]), k2 = float(k_[1]), k3 = float(k_[2]), k4 = float(k_[3]);
    for_each_pixel(out, within(within(effect.output_area(), first), second), [&](int j, int i) {
        const channel_values a = read_premultiplied(pixel_at(first, j, i));
        const channel_values b = read_premultiplied(pixel_at(second, j, i));
        channel_values r;
        if (op_ == op::arithmetic) {
            for (int k = 0; k < 4; ++k) r[k] = k1 * a[k] * b[k] + k2 * a[k] + k3 * b[k] + k4;
        } else {
            float fa = 0, fb = 0;
            weights(op_, a.a, b.a, fa, fb);
            for (int k = 0; k < 4; ++k) r[k] = fa * a[k] + fb * b[k];
        }
        write_premultiplied(pixel_at(out, j, i), r);
    });
}

} // namespace dorlin
