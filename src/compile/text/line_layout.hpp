// Lays a text out on straight lines as type is set: each chunk (a run of
// characters from one absolute position to the next) is ordered by the
// bidirectional algorithm, cut into runs of one level, face and script, and
// every run is shaped in its face. Glyphs then take the positions SVG gives
// each character: dx and dy shift the character and all after it in the
// chunk, rotate turns its glyph, letter- and word-spacing widen the line, a
// baseline shift moves it up or down, and text-anchor aligns the chunk at
// its start. A cluster of several characters takes its first character's
// values. A character the span's face lacks is set in a face that has it,
// found by fontconfig.
#pragma once

#include "compile/text/text_content.hpp"

#include <memory>
#include <vector>

namespace dorlin {

class font_element;
class shared_face;
class visit_context;

// One glyph, placed in the text's space.
struct laid_glyph {
    const shared_face* face = nullptr;
    unsigned glyph = 0;
    unsigned piece = 0;
    double x = 0.0, y = 0.0; // origin on the baseline
    double scale = 1.0;      // font size over the em
    double stretch = 1.0;    // of the outline along the line, past the scale
    double angle = 0.0;      // radians
    double pen = 0.0;        // where its advance starts along the line
    double advance = 0.0;    // spacing included
    bool starts_chunk = false;
};

class path_outline;

// A stretch of the baseline one decoration runs along, from the piece where
// it starts on: the declaring element's baseline, in its face.
struct laid_line {
    const shared_face* face = nullptr; // the declaring element's
    unsigned piece = 0;
    unsigned decoration = 0; // entry of text_content::decorations
    std::size_t first_glyph = 0; // the glyph it starts at, in laid_text::glyphs
    double x1 = 0.0, x2 = 0.0;
    double y = 0.0; // the baseline, shifts included
    // Along a path, x1 and x2 plus the offset are distances along it and y
    // is a distance across it.
    const path_outline* path = nullptr;
    double path_offset = 0.0;
};

struct laid_text {
    std::vector<laid_glyph> glyphs;
    std::vector<laid_line> lines;
    // Faces found for characters the spans' own faces lack, kept while the
    // glyphs are drawn.
    std::vector<std::shared_ptr<shared_face>> fallbacks;
};

// `fallback` serves pieces without a font of their own; a paragraph runs
// right to left when `right_to_left`.
// The first chunk starts at `start_x` unless its x says otherwise.
laid_text lay_out_lines(const text_content& content, const visit_context& context, font_element* fallback,
                        bool right_to_left, double start_x = 0.0);

class system_font_element;

// The font a record names (or the fallback), null without one that has a
// face.
const system_font_element* record_font(const attribute_record& record, const visit_context& context,
                                       font_element* fallback);
const system_font_element* piece_font(const text_piece& piece, const visit_context& context, font_element* fallback);
// The font at element row `row` (or the fallback), null without one that
// has a face.
const system_font_element* record_font(int row, const visit_context& context, font_element* fallback);

} // namespace dorlin
