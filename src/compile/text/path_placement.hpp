// Stands glyphs laid out on a line along a path: the line's x becomes a
// distance along the path and its y a distance across it. Each glyph is
// centred on the path point at the middle of its advance and turned to the
// chord from its start point to its end point, its own rotation on top. A
// glyph whose end lies past the path's end is dropped, as is one whose
// middle lies before its start and the first glyph of a chunk that starts
// before it.
#pragma once

#include "compile/text/line_layout.hpp"

namespace dorlin {

class conv_locator;

void place_on_path(laid_text& text, conv_locator& path);

} // namespace dorlin
