// Pixels of the engine's images as (r, g, b, a), read from and written to
// the premultiplied BGRA rows every buffer holds, and checked against
// tables of expected pixels.
#pragma once

#include "base/rendering_buffer.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

namespace dorlin::testing {

struct px {
    int r, g, b, a;
    bool operator==(const px&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const px& p)
{
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

constexpr px clear{0, 0, 0, 0};
constexpr px black{0, 0, 0, 255};
constexpr px white{255, 255, 255, 255};
constexpr px red{255, 0, 0, 255};
constexpr px lime{0, 255, 0, 255};
constexpr px blue{0, 0, 255, 255};

inline px pixel_at(const rendering_buffer& rows, int x, int y)
{
    const agg::int8u* p = rows.row_ptr(y) + 4 * x;
    return {p[2], p[1], p[0], p[3]};
}

inline void set_pixel(rendering_buffer& rows, int x, int y, const px& v)
{
    agg::int8u* p = rows.row_ptr(y) + 4 * x;
    p[0] = agg::int8u(v.b);
    p[1] = agg::int8u(v.g);
    p[2] = agg::int8u(v.r);
    p[3] = agg::int8u(v.a);
}

// One pixel a drawing must show, and what it shows there.
struct probe {
    const char* what;
    int x, y;
    px expected;
};

// Each probe against d.at(x, y) of anything that reads its pixels so.
template <class Drawing, class Probes>
void expect_pixels(const Drawing& d, const Probes& probes)
{
    for (const probe& p : probes) EXPECT_EQ(d.at(p.x, p.y), p.expected) << p.what << " at " << p.x << ", " << p.y;
}

template <class Drawing>
void expect_pixels(const Drawing& d, std::initializer_list<probe> probes)
{
    expect_pixels<Drawing, std::initializer_list<probe>>(d, probes);
}

} // namespace dorlin::testing
