// Lays out a text or textPath element and draws its glyphs through the
// canvas walking it, under the element's transform and attributes: shaped
// on lines when the text runs left to right, else glyph by glyph. A text
// with textPaths is shaped on lines in every mode, the glyphs of each
// textPath then standing along its path (path_placement.hpp). Elements
// inside the text that are no spans are visited after the glyphs. Answers
// the row after the element's subtree.
#pragma once

namespace dorlin {

class canvas;
class text_container;

unsigned lay_out_text(text_container& text, canvas& target);

} // namespace dorlin
