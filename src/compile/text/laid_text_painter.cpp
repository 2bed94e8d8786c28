#include "compile/text/laid_text_painter.hpp"

#include "document/canvas.hpp"
#include "document/element_table.hpp"
#include "document/paint_layers.hpp"
#include "fonts/shared_face.hpp"
#include "compile/text/decoration_outline.hpp"
#include "compile/text/span_layout.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <agg_basics.h>

namespace dorlin {

namespace {

// The source's path with `record`'s fill and stroke in its paint order, or
// one of them alone when `layer` names it.
void draw_source(canvas& target, vertex_source& source, const agg::trans_affine& m, attribute_record& record,
                 const paint_layer* layer = nullptr)
{
    vertex_source* saved = target.path_source();
    target.set_path_source(&source);
    if (layer) draw_paint_layer(target, 0, m, record, *layer);
    else draw_in_paint_order(target, 0, m, record);
    target.set_path_source(saved);
}

// Whether any glyph paints its layers in an order other than the normal one.
bool reorders(const text_content& content, const canvas& target)
{
    for (const text_piece& piece : content.pieces)
        if (paints_in_layers(target, paint_order_of(piece.record))) return true;
    return false;
}

// What a decoration paints with: the declaring element's fill and stroke,
// or a colour of its own filling its lines alone.
attribute_record decoration_paint(const text_decoration_source& source)
{
    attribute_record record = source.record;
    if (source.paint == decoration::element_paint) return record;
    const packed_argb colour =
        source.paint == decoration::current_colour ? source.record.value(slot::color) : source.colour;
    record.set(slot::fill_on, 1);
    record.set(slot::fill_kind, paint_kind::colour);
    record.set(slot::fill_colour, colour);
    record.set_float(slot::fill_opacity, 1.0f);
    record.set(slot::stroke_on, 0);
    return record;
}

void draw_decorations(const laid_text& text, const text_content& content, canvas& target, bool through)
{
    for (const laid_line& line : text.lines) {
        const text_piece& piece = content.pieces[line.piece];
        const text_decoration_source& source = content.decorations[line.decoration];
        const shared_face* face = line.face;
        if (!face) continue;
        const face_lines& metrics = face->outlines().lines();
        const double s = source.record.number(slot::font_size) / shared_face::em_pixels;
        struct kind {
            std::uint32_t bit;
            double centre, thickness;
            int outward;
        } kinds[] = {
            {decoration::underline, metrics.underline_position, metrics.underline_thickness, 1},
            {decoration::overline, metrics.ascender + metrics.underline_thickness / 2.0, metrics.underline_thickness,
             -1},
            {decoration::line_through, metrics.strikeout_position, metrics.strikeout_thickness, 0},
        };
        for (const kind& k : kinds) {
            if (!(source.lines & k.bit) || (k.bit == decoration::line_through) != through) continue;
            attribute_record record = decoration_paint(source);
            const decoration_line band{line.x1, line.x2, line.y + k.centre * s, k.thickness * s, k.outward};
            element_table* walked = target.elements();
            const std::uint32_t style =
                drawn_style(source.style, band, walked ? &walked->counters().patterned_decoration : nullptr);
            decoration_outline outline(style, band, line.path, line.path_offset);
            draw_source(target, outline, piece.span->transform(), record);
        }
    }
}

} // namespace

void paint_laid_text(const laid_text& text, const text_content& content, canvas& target, graphic_element& owner)
{
    for (const text_piece& piece : content.pieces) prepare_text_paint(target, piece.record, owner);
    draw_decorations(text, content, target, false);

    // In the normal order each glyph is filled and stroked in turn. In
    // another the text paints as one shape: every glyph's first layer, then
    // every glyph's second, so that no glyph's stroke covers a neighbour's
    // fill painted before it.
    const bool layered = reorders(content, target);
    stored_outline_source outline;
    for (int k = 0; k < (layered ? 3 : 1); ++k) {
        for (const laid_glyph& g : text.glyphs) {
            const text_piece& piece = content.pieces[g.piece];
            const paint_layer layer = paint_layer_at(paint_order_of(piece.record), k);
            if (layered && layer == paint_layer::markers) continue;
            const stored_outline* shape = g.face->outlines().outline(g.glyph);
            if (!shape) continue;
            outline.attach(shape);
            attribute_record record = piece.record;
            // Strokes keep their width in user units once the outline is scaled.
            if (g.scale != 0.0 && record.present(slot::stroke_width))
                record.set_float(slot::stroke_width, float(record.number(slot::stroke_width) / g.scale));
            agg::trans_affine m(g.scale * g.stretch, 0.0, 0.0, g.scale, 0.0, 0.0);
            m *= agg::trans_affine_rotation(g.angle);
            m *= agg::trans_affine_translation(g.x, g.y);
            m *= piece.span->transform();
            draw_source(target, outline, m, record, layered ? &layer : nullptr);
        }
    }
    draw_decorations(text, content, target, true);
}

} // namespace dorlin
