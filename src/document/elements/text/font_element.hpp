// A font as a document resource: the element (tag "ext:font") that every
// element with the same description shares. Faces are loaded at an em
// height of 72 pixels; text scales the outlines to its font size.
// Metrics are in em pixels, x to the right, y downward, the glyph origin on
// the baseline.
#pragma once

#include "document/elements/structure/element.hpp"

namespace dorlin {

class vertex_source;

struct glyph_box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class font_element : public element {
public:
    using element::element;

    const char* name() const override { return "ext:font"; }
    element_kind kind() const override { return element_kind::font; }
    bool in_family(element_family f) const override { return f == element_family::font; }

    // `stretch` is the width in percent of the normal one.
    virtual void select_font(const char* family, bool italic, int weight, double stretch) = 0;
    virtual bool is_italic() const = 0;
    virtual int weight() const = 0;
    virtual double stretch() const = 0;
    virtual double em_height() const = 0;
    // The family the face was selected with.
    virtual const char* family() const = 0;
    // Makes the glyph of a code point current; with `use_kerning`, the pair
    // it forms with the glyph selected before it shifts its outline.
    virtual void select_glyph(unsigned code, bool use_kerning) = 0;
    // The current glyph's outline; empty when there is no glyph.
    virtual vertex_source& glyph_outline() = 0;
    virtual double advance_x() const = 0;
    virtual double advance_y() const = 0;
    // Undo the current glyph's pair shift.
    virtual double kerning_correction_x() const = 0;
    virtual double kerning_correction_y() const = 0;
    // All zero when there is no glyph.
    virtual glyph_box glyph_bounds() const = 0;
};

} // namespace dorlin
