// What a text says, gathered from all its spans before anything is placed:
// the characters in document order, spans nested to any depth, each
// character with the style of the innermost span holding it and the
// position values the lists around it give it. Spans with display="none"
// are left out with their characters; white space is handled across the
// spans (white_space.hpp). Positions count the characters that remain.
// The spans of a textPath that is a child of the text are the text's like
// any others, marked with the path they lie along; a textPath deeper down
// (in a span or in another textPath) is not read.
#pragma once

#include "document/attribute_record.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace dorlin {

class canvas;
class element;
class graphic_element;
class text_container;
class textpath_element;
class visit_context;
class tspan_element;

// The characters of one span, with what the spans around it give them.
struct text_piece {
    tspan_element* span = nullptr;
    attribute_record record; // as resolved at the span
    // The baseline shifts of the span and the spans around it, from the
    // outermost: each is read with the font size where it is declared.
    struct shift {
        std::uint32_t kind;
        double amount;
        double font_size;
    };
    std::vector<shift> shifts;
    // The elements whose baselines line the span up, from the outermost:
    // the text, through any textPath, down to the span
    // itself. Each element's `aligned` baseline meets the same baseline of
    // the one before it; automatic stands for the one each is set on.
    struct baseline_step {
        std::uint32_t aligned;  // a baseline_code
        std::uint32_t dominant; // a baseline_code
        int font;               // element row of its font, -1 none
        double font_size;
    };
    std::vector<baseline_step> baselines;
    // The decorations in force, from the outermost: entries of
    // text_content::decorations.
    std::vector<unsigned> decorations;
    // The bidirectional embeddings, isolates and overrides of the span and
    // the spans around it, from the outermost.
    struct embedding {
        const void* declared_by; // tells two neighbouring spans apart
        std::uint32_t mode;      // a bidi_code other than normal
        bool right_to_left;
    };
    std::vector<embedding> embeddings;
    int path = -1; // the text_content::paths entry its characters lie along, -1 for none
};

// A decoration and the element that declared it: its paint draws the lines,
// and its font, size and baseline place them.
struct text_decoration_source {
    std::uint32_t lines = 0;                        // decoration bits
    std::uint32_t style = decoration::solid;        // a decoration style
    std::uint32_t paint = decoration::element_paint; // a decoration paint
    packed_argb colour = 0;                          // of decoration::colour
    attribute_record record;                // as resolved at the element
    std::vector<text_piece::shift> shifts; // in force there, from the outermost
    std::vector<text_piece::baseline_step> baselines; // down to the element
};

struct text_character {
    static constexpr double absent = NAN;

    std::uint32_t code = 0;
    unsigned piece = 0;
    // Position values; NaN where no list gives one.
    double x = absent, y = absent, dx = absent, dy = absent, rotate = absent;
};

// Characters [first, end) of the text fitted to a length by the element
// holding them.
struct text_fit {
    unsigned first = 0, end = 0;
    double length = 0.0;
    double down_column = 0.0; // the length for text that runs down the page
    bool glyphs = false; // stretched with their advances, not only spaced
};

struct text_content {
    std::vector<text_piece> pieces;
    // Inner elements before the elements holding them.
    std::vector<text_fit> fits;
    std::vector<text_decoration_source> decorations;
    std::vector<text_character> characters; // white space handled
    // Children of the text that are no spans, drawn as usual after it.
    std::vector<element*> others;
    // The textPaths the pieces lie along, in document order.
    std::vector<textpath_element*> paths;
};

// Reads the text's spans through the canvas's element table and attribute
// state. `first_inner` draws the inner span before the children (it was made
// before the text had its row).
text_content gather_text(text_container& text, canvas& target, bool first_inner);

// The step of an element whose record is `record`.
text_piece::baseline_step baseline_step_of(const graphic_element& e, const visit_context& context,
                                           const attribute_record& record);

} // namespace dorlin
