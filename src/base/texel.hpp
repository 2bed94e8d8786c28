// The sampler's colour: intensity, colour, alpha and two intensity slopes in
// 14-bit fixed point, and its three conversions.
#pragma once

#include "base/color.hpp"

#include <cstdint>

namespace dorlin {

constexpr int texel_shift = 14;
constexpr std::int32_t texel_scale = 1 << texel_shift; // 16384 = 1.0
// An 8-bit component enters as v << 6, so 255 becomes 16320, not 16384.
constexpr int texel_component_shift = texel_shift - 8;

struct texel {
    std::int32_t intensity = 0;
    std::int32_t r = 0, g = 0, b = 0, a = 0;
    std::int32_t dx = 0, dy = 0; // intensity slopes, 0 until the sampler fills them
};

inline texel make_texel(unsigned r8, unsigned g8, unsigned b8, unsigned a8)
{
    texel t;
    t.r = std::int32_t(r8 << texel_component_shift);
    t.g = std::int32_t(g8 << texel_component_shift);
    t.b = std::int32_t(b8 << texel_component_shift);
    t.a = std::int32_t(a8 << texel_component_shift);
    t.intensity = (t.r + t.g + t.b) / 3;
    return t;
}

inline texel texel_from(const rgba8& c) { return make_texel(c.r, c.g, c.b, c.a); }

// A pixel of a buffer: bytes B, G, R, A.
inline texel texel_from_pixel(const std::uint8_t* p) { return make_texel(p[2], p[1], p[0], p[3]); }

// The share w of u (0..texel_scale) and texel_scale - w of t. Colour and
// intensity are non-negative and round down by a shift; the signed slopes
// divide, rounding toward zero.
inline texel mix(const texel& t, const texel& u, std::int32_t w)
{
    const std::int64_t v = texel_scale - w;
    auto colour = [&](std::int32_t x, std::int32_t y) { return std::int32_t((x * v + y * std::int64_t(w)) >> texel_shift); };
    auto slope = [&](std::int32_t x, std::int32_t y) { return std::int32_t((x * v + y * std::int64_t(w)) / texel_scale); };
    texel m;
    m.intensity = colour(t.intensity, u.intensity);
    m.r = colour(t.r, u.r);
    m.g = colour(t.g, u.g);
    m.b = colour(t.b, u.b);
    m.a = colour(t.a, u.a);
    m.dx = slope(t.dx, u.dx);
    m.dy = slope(t.dy, u.dy);
    return m;
}

constexpr int host_result_size = 8;
// What the conversion hands back to the host: intensity, colour and slopes
// were all written.
constexpr int host_result_written = 3;

// Writes intensity, red, green, blue, alpha, dx, dy and 0. Colour is
// premultiplied by alpha only strictly between transparent and 16383, so a
// transparent texel keeps its colour; intensity is always multiplied.
inline int write_host_result(const texel& t, float* result)
{
    const float scale = float(texel_scale);
    const std::int32_t alpha = t.a;
    auto channel = [&](std::int32_t c) {
        if (alpha > 0 && alpha < texel_scale - 1) c = std::int32_t((std::int64_t(c) * alpha) >> texel_shift);
        return float(c) / scale;
    };
    result[0] = (float(alpha) / scale) * (float(t.intensity) / scale);
    result[1] = channel(t.r);
    result[2] = channel(t.g);
    result[3] = channel(t.b);
    result[4] = float(alpha) / scale;
    result[5] = float(t.dx) / scale;
    result[6] = float(t.dy) / scale;
    result[7] = 0.0f;
    return host_result_written;
}

} // namespace dorlin
