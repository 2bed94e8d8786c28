// What both blend rules share: the 8-bit B, G, R, A pixel and its raw access.
#pragma once

#include <agg_basics.h>
#include <agg_color_rgba.h>

namespace dorlin {

struct bgra32_pixel {
    using color_type = agg::rgba8;
    using order_type = agg::order_bgra;
    using value_type = agg::int8u;
    using calc_type = unsigned;

    static constexpr calc_type full = 255;
    static constexpr unsigned step_shift = 8; // blend weights are in 1/256

    static AGG_INLINE void store(value_type* p, calc_type r, calc_type g, calc_type b, calc_type a)
    {
        p[order_type::R] = value_type(r);
        p[order_type::G] = value_type(g);
        p[order_type::B] = value_type(b);
        p[order_type::A] = value_type(a);
    }

    // The bytes as they are: neither rule converts between straight and
    // premultiplied meaning.
    static AGG_INLINE void set_plain_color(value_type* p, const color_type& c) { store(p, c.r, c.g, c.b, c.a); }

    static AGG_INLINE color_type get_plain_color(const value_type* p)
    {
        return color_type(p[order_type::R], p[order_type::G], p[order_type::B], p[order_type::A]);
    }
};

} // namespace dorlin
