// The paint colour and the packed word in which attribute values keep it.
#pragma once

#include <agg_color_rgba.h>

#include <cstdint>

namespace dorlin {

// Straight (not premultiplied) 8-bit RGBA: the colour of every paint.
using rgba8 = agg::rgba8;

// Opacity replaces alpha: a = round-half-up(clamp(x, 0, 1) * 255). The
// library's own setter maps values above 1 to alpha 1, so it is not used.
inline rgba8& set_opacity(rgba8& c, double x)
{
    if (!(x >= 0.0)) x = 0.0; // NaN counts as fully transparent
    if (x > 1.0) x = 1.0;
    c.a = static_cast<agg::int8u>(static_cast<unsigned>(x * 255.0 + 0.5));
    return c;
}

inline rgba8 with_opacity(rgba8 c, double x) { return set_opacity(c, x); }

// The opacity a colour with its own alpha is drawn with: the opacity
// clamped to 0..1, times the alpha. An opaque colour leaves the opacity as
// it was written, so colours without alpha draw as they always did.
inline double opacity_with_alpha(double opacity, agg::int8u alpha)
{
    if (alpha == 255) return opacity;
    if (!(opacity >= 0.0)) opacity = 0.0;
    if (opacity > 1.0) opacity = 1.0;
    return opacity * alpha / 255.0;
}

// 0xAARRGGBB; stored little-endian its bytes are B, G, R, A, the pixel order.
using packed_argb = std::uint32_t;

inline packed_argb pack_argb(const rgba8& c)
{
    return (packed_argb(c.a) << 24) | (packed_argb(c.r) << 16) | (packed_argb(c.g) << 8) | packed_argb(c.b);
}

inline rgba8 unpack_argb(packed_argb v)
{
    return rgba8(agg::int8u(v >> 16), agg::int8u(v >> 8), agg::int8u(v), agg::int8u(v >> 24));
}

inline bool same_colour(const rgba8& x, const rgba8& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

} // namespace dorlin
