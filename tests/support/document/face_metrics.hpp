// A font element of its own, apart from any document: the engine's font
// read by itself, for tests of the font. What it must agree with comes
// from the font file read apart from the engine (support/fonts/font_file.hpp).
#pragma once

#include "document/elements/text/system_font_element.hpp"

namespace dorlin::testing {

// A face of its own, the font under test.
class face_metrics {
public:
    explicit face_metrics(const char* family, bool italic = false, int weight = 400,
                          double stretch = normal_stretch)
        : font_(nullptr, 1)
    {
        font_.select_font(family, italic, weight, stretch);
    }
    // In em pixels of the 72-pixel em.
    double advance(unsigned code)
    {
        font_.select_glyph(code, false);
        return font_.advance_x();
    }
    system_font_element& font() { return font_; }

private:
    system_font_element font_;
};

} // namespace dorlin::testing
