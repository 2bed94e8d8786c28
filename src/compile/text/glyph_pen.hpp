// How far the pen moves past each glyph of a span set glyph by glyph,
// without shaping: the glyph's advance at the span's font size (a smaller
// capital's at its reduction) and the room kerning puts between it and the
// glyph set before it. With "auto" kerning that room is the face's pair
// kerning, along a line only; with a length, that much room follows every
// glyph and pair kerning is not used.
#pragma once

#include <cstdint>

namespace dorlin {

class attribute_record;
class font_element;
class visit_context;

// What a line set glyph by glyph draws for `code` in the capitals `variant`
// (a variant_code) asks for, made from the face's capitals: a lower-case
// letter's capital or a capital itself, where the variant makes them,
// which `reduction` says to set at the face's x-height over its cap height
// (0.7 where its tables give neither); any other code itself, at 1.
std::uint32_t caps_glyph(const font_element& font, std::uint32_t code, std::uint32_t variant, double& reduction);

class glyph_pen {
public:
    // Takes the font (`fallback` where the record names none), size,
    // kerning and small capitals of a span's record.
    void take(const visit_context& context, const attribute_record& record, font_element* fallback);

    // Null without a font.
    font_element* font() const { return font_; }
    // Of the font size over the font's em.
    double scale() const { return scale_; }
    // Of the selected glyph: set as a smaller capital.
    double reduction() const { return reduction_; }

    // Selects the font's glyph for `code`, kerned after the glyph selected
    // before when `pair`. Needs a font.
    void select(std::uint32_t code, bool pair);
    // The selected glyph's advance along a line, in user units.
    double advance() const;
    // The room kerning puts before the selected glyph, selected with its
    // pair, in user units; `vertical` for a line down the page.
    double kerning(bool vertical) const;

private:
    font_element* font_ = nullptr;
    double scale_ = 1.0;
    std::uint32_t caps_ = 0; // a variant_code
    bool kerning_auto_ = false;
    double kerning_ = 0.0;
    double reduction_ = 1.0;
};

} // namespace dorlin
