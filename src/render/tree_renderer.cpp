#include "render/tree_renderer.hpp"

#include "compile/fragment_measure.hpp"
#include "render/effects/apply_effect.hpp"
#include "render/effects/composite.hpp"
#include "render/spare_images.hpp"
#include "render/effects/effect_work.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

// One pixel for antialiased edges, and more for the rounding by which a
// box moved through nested transforms can differ from the box of the path
// moved through their product.
constexpr double cull_margin = 3.0;

// The place of one effect use in one render.
class effect_place : public effect_application {
public:
    effect_place(const render_tree& tree, const effect_use& use, std::uint32_t body, raster_canvas& canvas,
                 const agg::trans_affine& base, bool cull, const context_spaces& contexts)
        : tree_(tree), use_(use), body_(body), canvas_(canvas), base_(base), cull_(cull), contexts_(contexts)
    {
    }

    raster_canvas& canvas() const override { return canvas_; }
    const agg::trans_affine& base() const override { return base_; }
    const effect_target& target() const override { return use_.target; }
    bool culls() const override { return cull_; }

    agg::rect_d target_bounds(const agg::trans_affine& to_device) const override
    {
        if (use_.measure < 0) return agg::rect_d(0, 0, -1, -1);
        return measure_fragment(tree_, std::uint32_t(use_.measure), to_device);
    }

    bool drawn_bounds(agg::rect_d& device) const override
    {
        path_box all;
        if (!drawn_device_bounds(tree_, tree_.node(body_), base_, all)) return false;
        device = agg::rect_d(all.x1, all.y1, all.x2, all.y2);
        return true;
    }

    void draw_element(raster_canvas& on, const agg::trans_affine& base) const override
    {
        // The body is the effect node's own children.
        tree_renderer offscreen(tree_, on);
        offscreen.set_culling(cull_);
        offscreen.continue_contexts(contexts_);
        offscreen.render_contents(body_, base);
    }

    void draw_content(raster_canvas& on, const agg::trans_affine& base) const override
    {
        if (use_.content < 0) return;
        tree_renderer offscreen(tree_, on);
        offscreen.set_culling(cull_);
        offscreen.render_contents(std::uint32_t(use_.content), base);
    }

    void draw_content_piece(raster_canvas& on, const agg::trans_affine& base, unsigned k) const override
    {
        if (use_.content < 0) return;
        const render_node& content = tree_.node(std::uint32_t(use_.content));
        if (k >= content.child_count) return;
        tree_renderer offscreen(tree_, on);
        offscreen.set_culling(cull_);
        offscreen.draw_node(tree_.child(content, k), base);
    }

private:
    const render_tree& tree_;
    const effect_use& use_;
    std::uint32_t body_;
    raster_canvas& canvas_;
    const agg::trans_affine& base_;
    bool cull_;
    const context_spaces& contexts_;
};

} // namespace

tree_renderer::tree_renderer(const render_tree& tree, raster_canvas& canvas) : tree_(tree), canvas_(canvas)
{
    const agg::rect_d& a = canvas.draw_area();
    area_ = path_box{a.x1, a.y1, a.x2, a.y2};
    // A fill dilated in device space reaches further than any box says.
    cull_ = canvas.contour_width() == 0.0;
}

void tree_renderer::draw_node(std::uint32_t index, const agg::trans_affine& base)
{
    const render_node& n = tree_.node(index);
    switch (n.kind) {
    case node_kind::container: render_children(n, base); break;
    case node_kind::group: {
        // The group's own matrix applies first.
        agg::trans_affine m = n.transform;
        m *= base;
        const agg::trans_affine* outer = paint_transform_;
        if (n.paint_transform_here) paint_transform_ = &m;
        if (n.context_space_here) contexts_.push_back(m);
        render_children(n, m);
        if (n.context_space_here) contexts_.pop_back();
        paint_transform_ = outer;
        break;
    }
    case node_kind::draw: canvas_.draw(tree_.item(n.payload), base, paint_transform_, &contexts_); break;
    case node_kind::effect: apply_effect(n, base); break;
    case node_kind::reference: render_contents(n.payload, base); break;
    case node_kind::viewport_clip: clip_to_viewport(n, base); break;
    case node_kind::document: draw_document(n, base); break;
    }
}

void tree_renderer::clip_to_viewport(const render_node& n, const agg::trans_affine& base)
{
    // Under a transform that keeps axes aligned the viewport is a device
    // rectangle, and the rasteriser's clip box cuts every shape to it
    // exactly, fractional edges included, with no offscreen buffer; the
    // texture's own mapping is a scale and a translation, so a viewport
    // is such a rectangle unless the document rotates or skews it. Then the
    // clip is the rectangle's device bounding box, which keeps everything
    // the viewport shows.
    const path_box& port = tree_.clip_rectangle(n.payload);
    if (port.empty()) return;
    const path_box device = port.transformed(base);
    if (!device.finite()) {
        render_children(n, base);
        return;
    }
    const agg::rect_d outer = canvas_.narrow_draw_area(agg::rect_d(device.x1, device.y1, device.x2, device.y2));
    render_children(n, base);
    canvas_.restore_draw_area(outer);
}

void tree_renderer::draw_document(const render_node& n, const agg::trans_affine& base)
{
    // A picture is not geometry: it adds nothing to a clip.
    const document_use& use = tree_.document(n.payload);
    if (canvas_.clip_mode() || !use.tree || use.port.empty()) return;
    // Through the device box of the rectangle, as a nested viewport is.
    const path_box device = use.port.transformed(base);
    if (!device.finite()) return;
    const agg::rect_d outer = canvas_.narrow_draw_area(agg::rect_d(device.x1, device.y1, device.x2, device.y2));
    agg::trans_affine m = n.transform;
    m *= base;
    // A renderer of its own: the document's paint transforms and culling
    // start afresh inside the narrowed area.
    if (!use.tree->blends()) {
        tree_renderer inner(*use.tree, canvas_);
        inner.set_culling(cull_);
        inner.render(m);
    } else {
        // A document blends inside itself only: it is drawn over
        // transparent and then laid on, as the texture's own document is.
        rendering_buffer& target = canvas_.target();
        lent_image drawn(canvas_.spare_images(), target.width(), target.height());
        raster_canvas apart(drawn.rbuf(), canvas_.draw_area(), rgba8(0, 0, 0, 0), canvas_.gamma_exponent());
        apart.set_contour_width(canvas_.contour_width());
        apart.set_curve_culling(canvas_.curve_culling());
        apart.share_render(canvas_);
        tree_renderer inner(*use.tree, apart);
        inner.set_culling(cull_);
        inner.render(m);
        // Nothing is drawn outside the draw area but the pixels its edges
        // cut, and an effect may round those outwards; the rest stays
        // transparent, which laying leaves as it is, so a pixel more on
        // each side is all there is to lay.
        // An area emptied far past the image keeps its far coordinates,
        // held here just outside the image before they become whole pixels.
        const agg::rect_d& area = canvas_.draw_area();
        auto column = [&](double v) { return int(std::clamp(v, -1.0, double(target.width()))); };
        auto row = [&](double v) { return int(std::clamp(v, -1.0, double(target.height()))); };
        const pixel_rect drawn_pixels{column(std::floor(area.x1) - 1), row(std::floor(area.y1) - 1),
                                      column(std::ceil(area.x2)), row(std::ceil(area.y2))};
        composite(target, drawn.rbuf(), 0, 0, drawn_pixels, 255);
    }
    canvas_.restore_draw_area(outer);
}

void tree_renderer::apply_effect(const render_node& n, const agg::trans_affine& base)
{
    const effect_use& use = tree_.effect(n.payload);
    if (!use.program) return;
    // Inside a clip path only geometry counts: the element's opacity, mask
    // and filter are passed by, its clip paths still cut it.
    if (canvas_.clip_mode() && !use.program->frame.clip_path) {
        render_children(n, base);
        return;
    }
    // The body is this node's children, drawn by a renderer of the
    // offscreen canvas.
    effect_place place(tree_, use, std::uint32_t(&n - &tree_.node(0)), canvas_, base, cull_, contexts_);
    dorlin::apply_effect(*use.program, place);
}

void tree_renderer::render_children(const render_node& parent, const agg::trans_affine& base)
{
    path_box region;
    if (cull_ && parent.index >= 0 && local_region(base, region)) {
        std::vector<std::uint32_t> found;
        tree_.index(parent.index).query(region, found);
        for (std::uint32_t k : found) {
            const std::uint32_t c = tree_.child(parent, k);
            if (may_reach(tree_.node(c), base)) draw_node(c, base);
        }
        return;
    }
    for (std::uint32_t k = 0; k < parent.child_count; ++k) {
        const std::uint32_t c = tree_.child(parent, k);
        if (may_reach(tree_.node(c), base)) draw_node(c, base);
    }
}

bool tree_renderer::may_reach(const render_node& n, const agg::trans_affine& base) const
{
    if (!cull_ || !n.bounded) return true;
    if (n.bounds.empty()) return false;
    const path_box device = n.bounds.transformed(base);
    if (!device.finite()) return true;
    return device.grown(cull_margin).intersects(area_);
}

bool tree_renderer::local_region(const agg::trans_affine& base, path_box& region) const
{
    const double det = base.determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-300) return false;
    agg::trans_affine inverse = base;
    inverse.invert();
    // The draw area, grown as the per-node test grows boxes and by a pixel
    // more, brought back into the parent's space.
    region = area_.grown(cull_margin + 1.0).transformed(inverse);
    if (!region.finite()) return false;
    // What the inverse loses to rounding, in the parent's units.
    const double slack = 1e-9 * std::max({std::fabs(region.x1), std::fabs(region.x2), std::fabs(region.y1),
                                          std::fabs(region.y2), region.extent()});
    region = region.grown(slack);
    return true;
}

} // namespace dorlin
