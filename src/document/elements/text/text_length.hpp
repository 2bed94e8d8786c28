// The length a text, tspan or textPath is fitted to ("textLength") and how
// ("lengthAdjust"): by the room between its typographic characters, or by
// stretching the glyphs and their advances as well.
#pragma once

namespace dorlin {

class element;
class loader_services;

struct text_length {
    double length = 0.0;      // user units; 0 when the element has none
    double down_column = 0.0; // the same down a column: percentages of the viewport's height
    bool glyphs = false;      // "spacingAndGlyphs"

    bool given() const { return length > 0.0 && down_column > 0.0; }
};

// Reads "textLength" (a length in any unit or a percentage of the
// viewport's width, down a column of its height; zero, negative and
// unreadable values leave none) and "lengthAdjust" into `fit`; false for
// other names.
bool read_text_length(loader_services& loader, const element& e, const char* name, const char* value,
                      text_length& fit);

} // namespace dorlin
