// Lays out a text or textPath element and draws its glyphs through the
// canvas walking it, under the element's transform and attributes: shaped
// on lines when the text runs left to right, else glyph by glyph. The
// characters of textPaths are shaped on lines in every mode, their glyphs
// then standing along their paths (path_placement.hpp); in the other modes
// they share a line of their own, laid after the text around them.
// Elements inside the text that are no spans are visited after the glyphs.
// Answers the row after the element's subtree.
#pragma once

namespace dorlin {

class canvas;
class text_container;

unsigned lay_out_text(text_container& text, canvas& target);

} // namespace dorlin
