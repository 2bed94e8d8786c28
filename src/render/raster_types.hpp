// The scanline machinery every raster drawing shares: the renderer over the
// target's pixel format, the rasteriser, the scanline and the span buffer.
// Paint sources draw what is in the rasteriser through these.
#pragma once

#include "base/agg_growth.hpp"
#include "base/color.hpp"
#include "base/pixel_format.hpp"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>

namespace dorlin {

using renderer_type = agg::renderer_base<pixfmt_bgra32>;
// Clipping in doubles: geometry far outside the buffer (coordinates of
// 1e30 included) is cut to the clip box before it becomes 24.8 fixed
// point, so nothing overflows the rasteriser's integers.
using rasterizer_type = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// What a paint source fills: the cells in the rasteriser, through the
// scanline and span buffer, onto the renderer. The scanline is unpacked:
// span generators interpolate their positions across each span, so the
// spans must be cut where they always were for the colours to stay put.
struct span_target {
    rasterizer_type& rasterizer;
    agg::scanline_u8& scanline;
    renderer_type& renderer;
    agg::span_allocator<rgba8>& spans;
};

} // namespace dorlin
