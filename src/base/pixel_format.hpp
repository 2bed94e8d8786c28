// The two pixel formats every renderer draws through: the library's RGBA
// pixel format driven by our own blend rules, so renderer_base, the solid
// scanline renderer and the span renderers all blend exactly as we define.
#pragma once

#include "base/blender_plain.hpp"
#include "base/blender_premultiplied.hpp"
#include "base/rendering_buffer.hpp"

#include <agg_pixfmt_rgba.h>

namespace dorlin {

template <class Blender>
class pixfmt_bgra32_with : public agg::pixfmt_alpha_blend_rgba<Blender, rendering_buffer> {
    using base = agg::pixfmt_alpha_blend_rgba<Blender, rendering_buffer>;

public:
    using typename base::color_type;
    using base::base;

    // The library's vertical line passes the colour's alpha as the coverage
    // of a fully covered, translucent run; this one applies the rule with
    // the coverage given, like the horizontal line.
    void blend_vline(int x, int y, unsigned len, const color_type& c, agg::int8u cover)
    {
        if (c.a == 0 || len == 0) return;
        do {
            agg::int8u* p = this->pix_ptr(x, y++);
            Blender::blend_pix(p, c.r, c.g, c.b, c.a, cover);
        } while (--len);
    }
};

// Drawing: solid colours and paint spans.
using pixfmt_bgra32 = pixfmt_bgra32_with<blender_bgra32_plain>;
// Compositing layers and filter results (blend_from with a constant cover).
using pixfmt_bgra32_pre = pixfmt_bgra32_with<blender_bgra32_pre>;

} // namespace dorlin
