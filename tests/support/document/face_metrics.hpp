// A font element of its own, apart from any document, for reading the
// metrics a layout must agree with.
#pragma once

#include "document/elements/text/system_font_element.hpp"

namespace dorlin::testing {

// A face of its own for reading metrics the layout must agree with.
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
    glyph_box bounds(unsigned code)
    {
        font_.select_glyph(code, false);
        return font_.glyph_bounds();
    }
    // The pair kerning of two characters.
    double kerning(unsigned first, unsigned second)
    {
        font_.select_glyph(first, false);
        font_.select_glyph(second, true);
        return -font_.kerning_correction_x();
    }
    // Sum of advances of the characters of an ASCII text, scaled.
    double width(const char* text, double scale = 1.0)
    {
        double w = 0;
        for (const char* p = text; *p; ++p) w += advance(static_cast<unsigned char>(*p));
        return w * scale;
    }
    system_font_element& font() { return font_; }

private:
    system_font_element font_;
};

} // namespace dorlin::testing
