// A paint server whose colours come from its own content, rendered once
// into an image after loading and repeated over the painted area with the
// period of the pattern's tile. The content keeps its own coordinates: a
// content point p of the tile at (x, y) lands on user point (x, y) + p in
// every repetition.
#pragma once

#include "paint/pattern_image.hpp"
#include "render/paint_server.hpp"

#include <memory>

namespace dorlin {

class pattern_element : public paint_server {
public:
    pattern_element(element* parent, int depth);

    // "patternUnits", "patternContentUnits", "patternTransform", "x", "y",
    // "width", "height", "xlink:href"; anything else as a plain element.
    void set_attribute(document_loader& loader, const char* name, const char* value) override;
    const char* name() const override { return "pattern"; }
    bool is_a(const char* kind) const override;

    void set_box(const agg::rect_d& box) override;
    void reset_box() override;
    std::shared_ptr<const paint_source> make_paint(double opacity) override;
    void inherit(visit_context& context, paint_server& other) override;
    void prepare(visit_context& context) override;

    const agg::rect_d& tile() const { return tile_; }
    const agg::rect_d& content_box() const { return content_box_; }
    const pattern_image* image() const { return image_.get(); }
    // Image pixels per content unit.
    double image_scale() const { return scale_; }

private:
    // Bounds of the content as drawn with the inherited attributes, in
    // content units; empty when nothing of it has vertices.
    agg::rect_d measure_content();
    void render_content(const agg::trans_affine& image_matrix);
    // The tile as written, or the empty tile at (x, y) when it has no area.
    agg::rect_d written_tile() const;

    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    agg::rect_d tile_{0, 0, -1, -1};
    agg::rect_d content_box_{0, 0, -1, -1};
    std::shared_ptr<pattern_image> image_;
    double scale_ = 1.0;
};

} // namespace dorlin
