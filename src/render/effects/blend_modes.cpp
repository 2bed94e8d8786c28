#include "render/effects/blend_modes.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace dorlin {

namespace {

float multiply(float b, float s) { return b * s; }
float screen(float b, float s) { return b + s - b * s; }
float hard_light(float b, float s) { return s <= 0.5f ? multiply(b, 2 * s) : screen(b, 2 * s - 1); }

float soft_light(float b, float s)
{
    if (s <= 0.5f) return b - (1 - 2 * s) * b * (1 - b);
    const float d = b <= 0.25f ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}

float color_dodge(float b, float s)
{
    if (b <= 0) return 0;
    if (s >= 1) return 1;
    return std::min(1.0f, b / (1 - s));
}

float color_burn(float b, float s)
{
    if (b >= 1) return 1;
    if (s <= 0) return 0;
    return 1 - std::min(1.0f, (1 - b) / s);
}

float separable(blend_mode mode, float b, float s)
{
    switch (mode) {
    case blend_mode::multiply: return multiply(b, s);
    case blend_mode::screen: return screen(b, s);
    case blend_mode::overlay: return hard_light(s, b);
    case blend_mode::darken: return std::min(b, s);
    case blend_mode::lighten: return std::max(b, s);
    case blend_mode::color_dodge: return color_dodge(b, s);
    case blend_mode::color_burn: return color_burn(b, s);
    case blend_mode::hard_light: return hard_light(b, s);
    case blend_mode::soft_light: return soft_light(b, s);
    case blend_mode::difference: return std::fabs(b - s);
    case blend_mode::exclusion: return b + s - 2 * b * s;
    default: return s;
    }
}

// The non-separable modes keep a colour's luminosity or saturation.
float lum(const channel_values& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

channel_values clip_color(channel_values c)
{
    const float l = lum(c);
    const float n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
    for (int k = 0; k < 3; ++k) {
        if (n < 0 && l - n > 0) c[k] = l + (c[k] - l) * l / (l - n);
        if (x > 1 && x - l > 0) c[k] = l + (c[k] - l) * (1 - l) / (x - l);
    }
    return c;
}

channel_values set_lum(channel_values c, float l)
{
    const float d = l - lum(c);
    c.r += d;
    c.g += d;
    c.b += d;
    return clip_color(c);
}

float sat(const channel_values& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

channel_values set_sat(channel_values c, float s)
{
    int order[3] = {0, 1, 2}; // channels from the smallest to the largest
    std::sort(order, order + 3, [&](int a, int b) { return c[a] < c[b]; });
    float& lo = c[order[0]];
    float& mid = c[order[1]];
    float& hi = c[order[2]];
    if (hi > lo) {
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        mid = hi = 0;
    }
    lo = 0;
    return c;
}

} // namespace

channel_values blend_colors(blend_mode mode, const channel_values& b, const channel_values& s)
{
    switch (mode) {
    case blend_mode::hue: return set_lum(set_sat(s, sat(b)), lum(b));
    case blend_mode::saturation: return set_lum(set_sat(b, sat(s)), lum(b));
    case blend_mode::color: return set_lum(s, lum(b));
    case blend_mode::luminosity: return set_lum(b, lum(s));
    default: break;
    }
    channel_values r;
    for (int k = 0; k < 3; ++k) r[k] = separable(mode, b[k], s[k]);
    return r;
}

channel_values blend_pixel(blend_mode mode, const channel_values& backdrop, const channel_values& source)
{
    const float ab = backdrop.a, as = source.a;
    const channel_values mixed = blend_colors(mode, unpremultiplied(backdrop), unpremultiplied(source));
    channel_values r;
    // Where only one of them is present it shows as it is; where both are,
    // the mix.
    for (int k = 0; k < 3; ++k) r[k] = (1 - ab) * source[k] + (1 - as) * backdrop[k] + as * ab * mixed[k];
    r.a = as + ab - as * ab;
    return r;
}

namespace {

bool separable_mode(blend_mode mode)
{
    return mode != blend_mode::hue && mode != blend_mode::saturation && mode != blend_mode::color &&
           mode != blend_mode::luminosity;
}

// The 65536 results of a separable mode with both pixels opaque, worked
// once per mode by the same arithmetic as any other pixel.
const agg::int8u* opaque_results(blend_mode mode)
{
    constexpr int mode_count = int(blend_mode::luminosity) + 1;
    static std::once_flag made[mode_count];
    static std::unique_ptr<agg::int8u[]> tables[mode_count];
    const int m = int(mode);
    std::call_once(made[m], [&] {
        auto table = std::make_unique<agg::int8u[]>(256 * 256);
        constexpr float unit = 1.0f / 255.0f;
        for (int b = 0; b < 256; ++b)
            for (int s = 0; s < 256; ++s) table[std::size_t(b) * 256 + std::size_t(s)] = to_byte(separable(mode, b * unit, s * unit));
        tables[m] = std::move(table);
    });
    return tables[m].get();
}

} // namespace

pixel_blender::pixel_blender(blend_mode mode, unsigned cover)
    : mode_(mode), cover_(cover), opaque_table_(separable_mode(mode) ? opaque_results(mode) : nullptr)
{
}

void pixel_blender::operator()(agg::int8u* backdrop, const agg::int8u* source)
{
    using order = agg::order_bgra;
    if (source[order::A] == 0) return;
    // Over nothing the source shows as it is, whatever the mode.
    if (backdrop[order::A] == 0 && cover_ == 255) {
        std::memcpy(backdrop, source, 4);
        return;
    }
    if (opaque_table_ && cover_ == 255 && source[order::A] == 255 && backdrop[order::A] == 255) {
        for (int k : {order::R, order::G, order::B})
            backdrop[k] = opaque_table_[std::size_t(backdrop[k]) * 256 + source[k]];
        return;
    }
    std::uint32_t b, s;
    std::memcpy(&b, backdrop, 4);
    std::memcpy(&s, source, 4);
    if (has_last_ && b == last_backdrop_ && s == last_source_) {
        std::memcpy(backdrop, &last_result_, 4);
        return;
    }
    // The formulas run in single precision on the stored bytes (the cover
    // scaling the source exactly, as a group's opacity does before it
    // blends) and round once, to the nearest level, as the result is
    // stored: the canvas's own blends round their products to the nearest
    // level too.
    channel_values c = read_premultiplied(source);
    if (cover_ < 255) {
        const float k = float(cover_) / 255.0f;
        c = {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    write_premultiplied(backdrop, blend_pixel(mode_, read_premultiplied(backdrop), c));
    last_backdrop_ = b;
    last_source_ = s;
    std::memcpy(&last_result_, backdrop, 4);
    has_last_ = true;
}

} // namespace dorlin
