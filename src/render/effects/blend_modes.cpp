#include "render/effects/blend_modes.hpp"

#include <algorithm>
#include <cmath>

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

} // namespace dorlin
