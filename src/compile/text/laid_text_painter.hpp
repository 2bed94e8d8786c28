// Draws laid-out text through the canvas: every glyph's outline as a path
// with its span's record and transform, and the decoration lines of each
// stretch of baseline with the paint of the element that declared them.
// Underlines and overlines go below the glyphs, lines through above them.
#pragma once

#include "compile/text/line_layout.hpp"

namespace dorlin {

class canvas;
class graphic_element;

// Paint servers in bounding-box units map onto `owner`'s box (the text's).
void paint_laid_text(const laid_text& text, const text_content& content, canvas& target, graphic_element& owner);

} // namespace dorlin
