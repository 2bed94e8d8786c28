// Filter steps that compute colours work on one pixel at a time as four
// channels between 0 and 1; buffers hold them premultiplied in bytes. The
// readers and writers here are the only place that rounds.
#pragma once

#include "render/effects/composite.hpp"
#include "base/rendering_buffer.hpp"

#include <agg_color_rgba.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dorlin {

struct channel_values {
    float r = 0, g = 0, b = 0, a = 0;
    float& operator[](int k) { return k == 0 ? r : k == 1 ? g : k == 2 ? b : a; }
    float operator[](int k) const { return k == 0 ? r : k == 1 ? g : k == 2 ? b : a; }
};

inline channel_values read_premultiplied(const agg::int8u* p)
{
    using order = agg::order_bgra;
    constexpr float unit = 1.0f / 255.0f;
    return {p[order::R] * unit, p[order::G] * unit, p[order::B] * unit, p[order::A] * unit};
}

// Colour without the alpha applied; transparent pixels have none.
inline channel_values unpremultiplied(channel_values c)
{
    if (c.a <= 0.0f) return {};
    const float k = 1.0f / c.a;
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

inline agg::int8u to_byte(float v)
{
    // NaN ends as 0 like any value below the range.
    return agg::int8u(v > 0.0f ? (v < 1.0f ? int(v * 255.0f + 0.5f) : 255) : 0);
}

// Premultiplied channels, alpha cut to 0..1 and colour to the alpha, as
// the four bytes of a pixel in one word (a pixel read back whole right
// after its bytes were stored one by one would wait for the stores).
// The shift that puts a byte of a pixel's word at its offset in memory.
constexpr int byte_shift(int offset) { return std::endian::native == std::endian::little ? 8 * offset : 24 - 8 * offset; }

inline std::uint32_t premultiplied_word(const channel_values& c)
{
    using order = agg::order_bgra;
    constexpr auto at = byte_shift;
    const agg::int8u a = to_byte(c.a);
    return std::uint32_t(a) << at(order::A) | std::uint32_t(std::min(a, to_byte(c.r))) << at(order::R) |
           std::uint32_t(std::min(a, to_byte(c.g))) << at(order::G) |
           std::uint32_t(std::min(a, to_byte(c.b))) << at(order::B);
}

// Stores premultiplied channels, alpha cut to 0..1 and colour to the alpha.
inline void write_premultiplied(agg::int8u* p, const channel_values& c)
{
    const std::uint32_t word = premultiplied_word(c);
    std::memcpy(p, &word, 4);
}

// Stores straight channels, each cut to 0..1, premultiplied.
inline void write_straight(agg::int8u* p, channel_values c)
{
    const auto unit = [](float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; };
    const float a = unit(c.a);
    write_premultiplied(p, {unit(c.r) * a, unit(c.g) * a, unit(c.b) * a, a});
}

// The part of `area` inside the image.
inline pixel_rect within(pixel_rect area, const rendering_buffer& image)
{
    return {std::max(area.x1, 0), std::max(area.y1, 0), std::min(area.x2, int(image.width()) - 1),
            std::min(area.y2, int(image.height()) - 1)};
}

inline pixel_rect intersect(const pixel_rect& a, const pixel_rect& b)
{
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

// The rectangle holding both; an empty one adds nothing.
inline pixel_rect united(const pixel_rect& a, const pixel_rect& b)
{
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Calls f(j, i) for every pixel of `area` inside the image, row by row.
template <class F>
void for_each_pixel(const rendering_buffer& image, pixel_rect area, F&& f)
{
    const pixel_rect r = within(area, image);
    for (int i = r.y1; i <= r.y2; ++i)
        for (int j = r.x1; j <= r.x2; ++j) f(j, i);
}

inline agg::int8u* pixel_at(rendering_buffer& image, int j, int i) { return image.row_ptr(i) + j * bytes_per_pixel; }
inline const agg::int8u* pixel_at(const rendering_buffer& image, int j, int i)
{
    return image.row_ptr(i) + j * bytes_per_pixel;
}

} // namespace dorlin
