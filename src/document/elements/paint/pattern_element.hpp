// A paint server whose colours come from its own content, compiled once
// after loading and drawn, for every use, into one cell at the device
// resolution of that use, then repeated over the painted area with the
// period of the pattern's tile. The content's origin is the tile's corner:
// a content point p lands on tile point (x, y) + p in every repetition,
// unless a viewBox maps the content onto the tile.
#pragma once

#include "document/elements/paint/paint_server.hpp"
#include "compile/render_tree.hpp"
#include "syntax/viewport_reader.hpp"

#include <memory>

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
    const agg::rect_d& content_box() const { return content_box_; }
    // The compiled content, shared with the patterns that borrow it.
    const std::shared_ptr<const render_tree>& content() const { return content_; }
    // The view box, written or inherited, null without one.
    const view_box* viewport() const { return has_view_box_ ? &view_box_ : nullptr; }
    const aspect_ratio& aspect() const { return aspect_; }

private:
    // Bounds of the content as drawn with the inherited attributes, in
    // content units; empty when nothing of it has vertices.
    agg::rect_d measure_content();
    // The content compiled on its own, resolved from the pattern's
    // ancestors; null when it can't be.
    std::shared_ptr<const render_tree> compile_content();

    // x, y, width, height and whether each is set, here or along the chain.
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool given_[4] = {false, false, false, false};
    agg::rect_d content_box_{0, 0, -1, -1};
    std::shared_ptr<const render_tree> content_;
    view_box view_box_;
    bool has_view_box_ = false;
    aspect_ratio aspect_;
    bool has_aspect_ = false;
};

} // namespace dorlin
