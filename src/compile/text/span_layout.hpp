// Lays one span out with a glyph cursor: its characters are cut into chunks
// at the positions its lists name, each chunk is started at its position
// with the anchor applied, and every visible glyph is drawn through the
// canvas as a path.
#pragma once

#include "document/elements/text/tspan_element.hpp"

namespace dorlin {

class attribute_record;
class canvas;
class font_element;
class graphic_element;
class glyph_cursor;
class tspan_element;

struct text_piece;

// Lays out the characters of one piece (white space handled) glyph by
// glyph, with its span's own lists. `fallback` serves a piece that has no
// font of its own or inherited; paint servers in bounding-box units map
// onto `owner`'s box (the text's). Every glyph is moved by (shift_x,
// shift_y), where its baselines put it.
void render_span(const text_piece& piece, const character_list& characters, canvas& target, glyph_cursor& cursor,
                 font_element* fallback, graphic_element& owner, double shift_x = 0.0, double shift_y = 0.0);

// Prepares the fill and stroke paint servers the record names for painting
// over `owner`'s box.
void prepare_text_paint(canvas& target, const attribute_record& record, graphic_element& owner);

} // namespace dorlin
