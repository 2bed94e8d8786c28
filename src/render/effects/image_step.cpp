// feImage: a picture fitted into the subregion by preserveAspectRatio, or
// the piece of the effect's content that the compile made of the element
// it refers to, drawn in the user space of the filtered element and cut to
// the subregion. A reference that found nothing leaves the result
// transparent black.
#include "render/effects/color_space.hpp"
#include "render/effects/effect_steps.hpp"
#include "render/effects/req_filter.hpp"
#include "render/raster_canvas.hpp"
#include "base/geometry_reader.hpp"
#include "base/viewport_mapping.hpp"
#include "compile/paint_source.hpp"

namespace dorlin {

namespace {

void draw_picture(req_filter& effect, const image_step& op)
{
    const raster_picture& picture = *op.picture;
    // The picture's rectangle in texel units, drawn as a fill.
    glyph_storage frame;
    frame.move_to(0, 0);
    frame.line_to(picture.width(), 0);
    frame.line_to(picture.width(), picture.height());
    frame.line_to(0, picture.height());
    frame.close_polygon();
    geometry_reader source;
    source.attach(geometry_ref{nullptr, &frame, 0});
    const path_extent frame_extent = measure_path(source, 0);
    // The whole subregion, also beyond this buffer, so every tile places
    // the picture alike.
    const pixel_rect e = effect.output_extent();
    const agg::rect_d port(e.x1, e.y1, e.x2 + 1.0, e.y2 + 1.0);
    const view_box texels{0, 0, double(picture.width()), double(picture.height())};
    const pixel_rect a = effect.output_area();
    raster_canvas canvas(effect.output(), agg::rect_d(a.x1, a.y1, a.x2 + 1.0, a.y2 + 1.0), rgba8(0, 0, 0, 0));
    const paint_source paint{placed_picture{op.picture, agg::trans_affine()}};
    draw_item item;
    item.geometry.glyphs = &frame;
    item.extent = frame_extent;
    item.element_transform = viewport_mapping(texels, port, op.ratio);
    item.style.fill = true;
    item.style.fill_paint.kind = paint_choice::server;
    item.style.fill_paint.source = &paint;
    canvas.draw(item, agg::trans_affine(), nullptr);
}

} // namespace

void run(req_filter& effect, const effect_step& step, const image_step& op)
{
    if (!effect.runs_graph()) return pass_input(effect, step);
    rendering_buffer& out = effect.output();
    if (effect.output_area().x2 < effect.output_area().x1 || effect.output_area().y2 < effect.output_area().y1)
        return;
    if (op.picture) draw_picture(effect, op);
    else if (op.draws_element) effect.draw_piece(op.piece, out);
    // Drawn in sRGB; the result is in the step's space.
    if (effect.working_space() != color_space::srgb) convert_color_space(out, color_space::srgb, effect.working_space());
}

} // namespace dorlin
