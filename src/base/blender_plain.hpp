// The drawing blend: a straight colour at a coverage onto a B, G, R, A pixel.
//
// Every channel moves toward the source by alpha x coverage in 1/256 steps,
// and alpha accumulates as a + b - a*b. On a cleared transparent buffer this
// leaves the colour scaled by coverage and alpha, which is the premultiplied
// form the compositing blend and the sampler read.
#pragma once

#include "base/bgra32_pixel.hpp"

namespace dorlin {

struct blender_bgra32_plain : bgra32_pixel {
    static AGG_INLINE void blend_pix(value_type* p, calc_type cr, calc_type cg, calc_type cb,
                                     calc_type alpha, agg::cover_type cover)
    {
        if (alpha == 0) return;
        const calc_type a = (alpha * (calc_type(cover) + 1)) >> step_shift;
        if (a == full) {
            store(p, cr, cg, cb, full);
            return;
        }
        p[order_type::R] = toward(p[order_type::R], cr, a);
        p[order_type::G] = toward(p[order_type::G], cg, a);
        p[order_type::B] = toward(p[order_type::B], cb, a);
        const calc_type da = p[order_type::A];
        p[order_type::A] = value_type(da + a - ((da * a + full) >> step_shift));
    }

    // Full coverage: (alpha x 256) >> 8 is alpha itself.
    static AGG_INLINE void blend_pix(value_type* p, calc_type cr, calc_type cg, calc_type cb,
                                     calc_type alpha)
    {
        blend_pix(p, cr, cg, cb, alpha, agg::cover_full);
    }

private:
    // ((s - d) x a + (d << 8)) >> 8, written as s x a + d x (256 - a), which
    // is the same non-negative sum without a signed intermediate.
    static AGG_INLINE value_type toward(calc_type d, calc_type s, calc_type a)
    {
        return value_type((s * a + d * ((1u << step_shift) - a)) >> step_shift);
    }
};

} // namespace dorlin
