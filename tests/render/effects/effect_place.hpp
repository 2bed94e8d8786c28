// One effect applied to one element of a fixture document on a canvas, as
// the render tree applies it: the element's box and transform, its bounds
// measured under a matrix, and its offscreen drawings compiled on demand.
#pragma once

#include "document/document_root.hpp"
#include "document/elements/effects/filter_element.hpp"
#include "compile/element_bounds.hpp"
#include "compile/compiled_effect.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"
#include "document/elements/structure/graphic_element.hpp"
#include "compile/tree_compiler.hpp"
#include "compile/effect_application.hpp"
#include "render/raster_canvas.hpp"
#include "compile/render_tree_builder.hpp"
#include "render/tree_renderer.hpp"

namespace effects_test {

class effect_place : public dorlin::effect_application {
public:
    effect_place(dorlin::filter_element& effect, dorlin::graphic_element& element, dorlin::raster_canvas& canvas,
                 const agg::trans_affine& base = agg::trans_affine(), unsigned cover = 255)
        : effect_(effect), element_(element), canvas_(canvas), base_(base)
    {
        target_.box = bounding_box(element);
        target_.transform = element.transform();
        target_.cover = cover;
    }

    dorlin::raster_canvas& canvas() const override { return canvas_; }
    const agg::trans_affine& base() const override { return base_; }
    const dorlin::effect_target& target() const override { return target_; }
    agg::rect_d target_bounds(const agg::trans_affine& to_device) const override
    {
        return bounding_box(element_, to_device, true);
    }
    // The elements these tests apply effects to through a place of their
    // own are unstroked shapes: their geometry is all they draw.
    bool drawn_bounds(agg::rect_d& device) const override
    {
        agg::trans_affine to_device = target_.transform;
        to_device *= base_;
        device = bounding_box(element_, to_device, true);
        return device.x1 <= device.x2 && device.y1 <= device.y2;
    }
    void draw_element(dorlin::raster_canvas& on, const agg::trans_affine& base) const override
    {
        draw(on, base, [this](dorlin::tree_compiler& c) {
            dorlin::resolve_context resolve(dorlin::visit_mode::resolve_paint, c);
            element_.visit_ancestors(resolve);
            c.set_current_effect(effect_.index());
            element_.visit(c);
        });
    }
    void draw_content(dorlin::raster_canvas& on, const agg::trans_affine& base) const override
    {
        draw(on, base, [this](dorlin::tree_compiler& c) {
            dorlin::resolve_context resolve(dorlin::visit_mode::resolve_paint, c);
            effect_.visit_ancestors(resolve);
            effect_.draw_content(c);
        });
    }

private:
    template <class Walk>
    static void draw(dorlin::raster_canvas& on, const agg::trans_affine& base, Walk walk)
    {
        dorlin::render_tree_builder builder;
        {
            dorlin::tree_compiler compiler(builder, dorlin::visit_mode::paint);
            walk(compiler);
        }
        auto tree = builder.finish();
        dorlin::tree_renderer(*tree, on).render(base);
    }

    dorlin::filter_element& effect_;
    dorlin::graphic_element& element_;
    dorlin::raster_canvas& canvas_;
    agg::trans_affine base_;
    dorlin::effect_target target_;
};

// The effect's steps as the compile plans them.
inline dorlin::filter_plan plan_of(dorlin::filter_element& effect, dorlin::document_root& root)
{
    return dorlin::plan_of(effect, &root.attributes(), &root.elements());
}

// Runs the effect's steps on the context, in the order the compile finds.
inline void run_steps(dorlin::filter_element& effect, dorlin::req_filter& context, dorlin::document_root& root)
{
    for (const dorlin::effect_step& s : plan_of(effect, root).steps) dorlin::run_step(context, s);
}

} // namespace effects_test
