// The compositing blend: a premultiplied source pixel at a constant cover
// onto a premultiplied B, G, R, A pixel (layers and filter results onto the
// buffer below).
#pragma once

#include "base/bgra32_pixel.hpp"

namespace dorlin {

struct blender_bgra32_pre : bgra32_pixel {
    // u = cover + 1 scales the source; what the source leaves, k = 255 - its
    // scaled alpha, keeps that share of the destination. A transparent
    // source leaves the pixel alone even when its colour bytes are not 0.
    static AGG_INLINE void blend_pix(value_type* p, calc_type cr, calc_type cg, calc_type cb,
                                     calc_type alpha, agg::cover_type cover)
    {
        if (alpha == 0) return;
        const calc_type u = calc_type(cover) + 1;
        const calc_type a = (alpha * u) >> step_shift;
        if (a == full) {
            store(p, cr, cg, cb, full);
            return;
        }
        const calc_type k = full - a;
        p[order_type::R] = value_type((cr * u + p[order_type::R] * k) >> step_shift);
        p[order_type::G] = value_type((cg * u + p[order_type::G] * k) >> step_shift);
        p[order_type::B] = value_type((cb * u + p[order_type::B] * k) >> step_shift);
        p[order_type::A] = value_type(full - (((full - p[order_type::A]) * k) >> step_shift));
    }

    // Full cover: u = 256 makes (s x 256 + d x k) >> 8 exactly s + ((d x k) >> 8).
    static AGG_INLINE void blend_pix(value_type* p, calc_type cr, calc_type cg, calc_type cb,
                                     calc_type alpha)
    {
        blend_pix(p, cr, cg, cb, alpha, agg::cover_full);
    }
};

} // namespace dorlin
