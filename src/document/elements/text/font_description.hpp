// Font descriptions: the text behind the "font" attribute. A description is
// words separated by single spaces: style, weight, stretch, the size word,
// family.
// The size word is never read (the size comes from "font-size"); the family
// is everything after it, spaces included.
#pragma once

#include <cstddef>

namespace dorlin {

class element;
class font_element;

// Longest composed description, terminator included.
constexpr std::size_t font_description_capacity = 256;

// Writes the words, `separator` between them, into the buffer: empty or
// absent words add nothing, a separator is never doubled and never ends the
// text. Null (and an empty buffer) when the words do not fit.
const char* join_words(char* buffer, std::size_t size, const char* const* words, std::size_t count, char separator);

// The word a weight is written with: "bold" for 700, the digits for the
// other hundreds, `regular` for 400 (and for values that are no weight).
const char* weight_word(int weight, const char* regular);

// The width of a face in percent of its normal width: 100 is normal.
constexpr double normal_stretch = 100.0;

// Reads a stretch keyword ("ultra-condensed" ... "ultra-expanded",
// "normal") or a percentage from 50% to 200%; false for anything else.
bool read_stretch(const char* text, double& percent);

// The word a stretch is written with: its keyword when it has one, else
// the percentage. `word` holds the written percentage.
const char* stretch_word(double percent, char (&word)[16]);

// The normalised description of a face, the key of its font element:
// "italic" when italic, the weight word unless 400, the stretch word unless
// normal, "72px", the family.
const char* format_font_description(char* buffer, std::size_t size, const char* family, bool italic, int weight,
                                    double stretch);

// The words of a description as the element writes them: empty when it
// leaves one to the font in force at its parent.
struct font_parts {
    char* family;
    std::size_t family_size;
    char* style;
    std::size_t style_size;
    char* weight;
    std::size_t weight_size;
    char* stretch;
    std::size_t stretch_size;
};

// Completes the parts the element leaves empty (or writes as a stretch that
// is none) from the font in force at its parent (or "Serif", "normal",
// "normal", "normal" without one), writes the chosen words back into the
// part buffers, and joins style, weight, stretch unless normal, "72px" and
// family. Null when the result does not fit.
const char* compose_font_description(char* buffer, std::size_t size, const font_parts& parts, element* parent);

// What a description selects.
struct font_request {
    bool italic = false;
    int weight = 400;
    double stretch = normal_stretch;
    bool small_caps = false;
    const char* family = ""; // points into the description
    char size[64] = "";      // the size word, as written
};

// Reads the style, weight and stretch words up to the first word that is
// none of them; that word is taken as the size word and the rest is the
// family. A percentage is the stretch only before another word that starts
// like a size: alone before the family, it is the size word.
font_request parse_font_words(const char* description);

// Reads the description and selects its face on the font element.
void parse_font_description(font_element& font, const char* description);

} // namespace dorlin
