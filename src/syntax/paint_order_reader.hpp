// The paint-order property: in which order a shape's fill, stroke and
// markers are painted. An order is one of the six permutations, coded 0..5
// with 0 the normal one (fill, stroke, markers).
#pragma once

namespace dorlin {

enum class paint_layer { fill, stroke, markers };

constexpr unsigned normal_paint_order = 0;

// Reads "normal" or up to three distinct words of fill, stroke and
// markers; those left out follow in their normal order. False (nothing
// read) for any other text.
bool read_paint_order(const char* text, unsigned& order);

// The k-th layer (0..2) painted in `order`.
paint_layer paint_layer_at(unsigned order, int k);

} // namespace dorlin
