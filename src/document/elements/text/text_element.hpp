// "text" and, through the shared base, "textPath": containers whose own
// character data and positioning lists live in spans of their own. A canvas
// walking one lays out all its spans with one glyph cursor (draw_text).
#pragma once

#include "document/elements/structure/group_element.hpp"
#include "document/elements/text/text_length.hpp"

namespace dorlin {

class font_element;
class tspan_element;

class text_container : public group_element {
public:
    using group_element::group_element;

    // "x", "y", "dx", "dy", "rotate" go to the inner span; "textLength" and
    // "lengthAdjust" fit all the element's characters; other names as a
    // group.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    // The first run of text lands in the inner span; text after a child
    // element gets a span of its own.
    void character_data(loader_services& loader, const char* text, int length) override;
    // Without a font in force here, makes sure the document has the font
    // that spans without any font use.
    void end_element(loader_services& loader) override;

    // The span holding the element's own lists and first text, or null.
    tspan_element* inner_span() const { return inner_; }

    // Element-table row of the font that spans without any font use fall
    // back to, -1 when the element has a font in force.
    int default_font() const { return default_font_; }

    // The length all the element's characters are fitted to, if any.
    const text_length& fitted_length() const { return fit_; }

private:
    tspan_element* make_span(loader_services& loader);

    tspan_element* inner_ = nullptr;
    tspan_element* last_span_ = nullptr; // the span the last text went to
    unsigned rows_seen_ = 0;             // table size after the last text or attribute
    int default_font_ = -1;
    text_length fit_;
};

class text_element : public text_container {
public:
    using text_container::text_container;

    const char* name() const override { return "text"; }
    element_kind kind() const override { return element_kind::text; }
    unsigned render(canvas& target) override;
};

} // namespace dorlin
