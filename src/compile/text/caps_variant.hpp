// How a face sets the capitals a text asks for (font-variant): the
// features it is shaped with, and which letters are made from its capitals
// at a smaller size where it has no glyphs of its own for them.
//
// small-caps takes the face's small capitals ("smcp"); all-small-caps
// capitals' small capitals too ("c2sc"). petite-caps and all-petite-caps
// take petite capitals ("pcap", "c2pc"), or small capitals where the face
// has none. unicase takes its unicase forms ("unic"), else its capitals'
// small capitals, so that capitals stand as small capitals and lower-case
// letters stay. titling-caps takes titling capitals ("titl") and makes
// nothing. What the face lacks is made: a lower-case letter as its capital
// made smaller, a capital made smaller.
#pragma once

#include "base/font_feature.hpp"

#include <cstdint>
#include <vector>

namespace dorlin {

class face_shaper;

struct caps_setting {
    std::vector<font_feature> features; // switched on over the text
    bool lower_made = false;            // lower-case letters set as their capitals, smaller
    bool capitals_made = false;         // capitals set smaller
};

// For `variant`, a variant_code, in `face`; null for text set glyph by glyph
// without shaping, which reaches none of a face's own forms.
caps_setting caps_of(std::uint32_t variant, const face_shaper* face);

} // namespace dorlin
