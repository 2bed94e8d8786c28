// A paint server whose colours come from its own content, drawn, for every
// use, into one cell at the device resolution of that use, then repeated
// over the painted area with the period of the pattern's tile. The content's
// origin is the tile's corner: a content point p lands on tile point
// (x, y) + p in every repetition, unless a viewBox maps the content onto
// the tile. The element keeps its attributes and what it inherits; its
// content is measured and compiled by the keeper of pattern contents the
// prepare walk hands it to, which keeps what it made.
#pragma once

#include "document/elements/paint/paint_server.hpp"
#include "syntax/viewport_reader.hpp"

namespace dorlin {

class pattern_element : public paint_server {
public:
    pattern_element(element* parent, int depth);

    // "patternUnits", "patternContentUnits", "patternTransform", "x", "y",
    // "width", "height", "viewBox", "preserveAspectRatio", "xlink:href";
    // anything else as a plain element.
    void set_attribute(loader_services& loader, const char* name, const char* value) override;
    const char* name() const override { return "pattern"; }
    element_kind kind() const override { return element_kind::pattern; }

    void inherit(visit_context& context, paint_server& other) override;
    void prepare(visit_context& context) override;

    // The tile as written, or the empty tile at (x, y) when it has no area.
    agg::rect_d written_tile() const;
    // The view box, written or inherited, null without one.
    const view_box* viewport() const { return has_view_box_ ? &view_box_ : nullptr; }
    const aspect_ratio& aspect() const { return aspect_; }

private:
    // x, y, width, height and whether each is set, here or along the chain.
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool given_[4] = {false, false, false, false};
    view_box view_box_;
    bool has_view_box_ = false;
    aspect_ratio aspect_;
    bool has_aspect_ = false;
};

} // namespace dorlin
