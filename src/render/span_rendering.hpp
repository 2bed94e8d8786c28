// Fills what is in the rasteriser through a span generator: for every
// scanline and every span of it, the generator colours the whole span (also
// pixels the renderer's clip box rejects afterwards), then each colour is
// blended with its coverage by the target's pixel format.
#pragma once

#include <agg_renderer_scanline.h>

namespace dorlin {

// The library's renderers call prepare() and generate(); paint servers and
// other generators that name them differently are adapted by this.
template <class Generator>
struct span_generator_link {
    Generator& generator;
    void prepare() { generator.prepare_spans(); }
    template <class Colour>
    void generate(Colour* span, int x, int y, unsigned length)
    {
        generator.generate(span, x, y, length);
    }
};

template <class Rasterizer, class Scanline, class Renderer, class SpanBuffer, class Generator>
void render_through_spans(Rasterizer& rasterizer, Scanline& scanline, Renderer& renderer, SpanBuffer& buffer,
                          Generator& generator)
{
    span_generator_link<Generator> link{generator};
    agg::render_scanlines_aa(rasterizer, scanline, renderer, buffer, link);
}

} // namespace dorlin
