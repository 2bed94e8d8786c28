// Lays one span out with a glyph cursor: its characters are cut into chunks
// at the positions its lists name, each chunk is started at its position
// with the anchor applied, and every visible glyph is drawn through the
// canvas as a path.
#pragma once

namespace dorlin {

class attribute_record;
class canvas;
class font_element;
class graphic_element;
class glyph_cursor;
class tspan_element;

// `fallback` serves a span that has no font of its own or inherited;
// paint servers in bounding-box units map onto `owner`'s box (the text's).
// Answers the row after the span's subtree.
unsigned render_span(tspan_element& span, canvas& target, glyph_cursor& cursor, font_element* fallback,
                     graphic_element& owner);

// Prepares the fill and stroke paint servers the record names for painting
// over `owner`'s box.
void prepare_text_paint(canvas& target, const attribute_record& record, graphic_element& owner);

} // namespace dorlin
