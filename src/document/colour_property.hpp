// Colour properties that elements outside the drawing keep themselves
// (stop-color, flood-color, lighting-color), and the "color" their
// "currentColor" names. Both are settled from the element's place in the
// document, never from the element that is painted or filtered with them.
#pragma once

#include "base/color.hpp"

namespace dorlin {

class attribute_table;
class element;

// The "color" in force at `e`: the last one the attribute entries of `e`,
// then of its ancestors, set; black when none does.
rgba8 colour_in_force(const element* e, const attribute_table& table);

// One such property as written: not at all, a colour, "currentColor" or
// "inherit".
struct colour_property {
    enum class kind { initial, colour, current_colour, inherit };
    kind from = kind::initial;
    rgba8 colour{0, 0, 0, 255};

    // Text that is none of these ends the document as any colour does.
    void read(const char* text);

    // What the property written on `e` paints: its colour, the colour in
    // force at `e`, or for "inherit" what `parent_value` (the property as
    // the parent of `e` writes it, null when the parent has none) paints
    // there; `initial` when nothing gives one.
    rgba8 at(const element* e, const attribute_table& table, const rgba8& initial,
             const colour_property* parent_value) const;
};

} // namespace dorlin
