#include "compile/text/laid_text_painter.hpp"

#include "document/canvas.hpp"
#include "document/paint_layers.hpp"
#include "fonts/shared_face.hpp"
#include "compile/text/path_ribbon.hpp"
#include "compile/text/span_layout.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <agg_basics.h>

namespace dorlin {

namespace {

// A closed rectangle.
class box_source : public vertex_source {
public:
    box_source(double x1, double y1, double x2, double y2) : x_{x1, x2, x2, x1}, y_{y1, y1, y2, y2} {}
    void rewind(unsigned) override { at_ = 0; }
    unsigned vertex(double* x, double* y) override
    {
        if (at_ < 4) {
            *x = x_[at_];
            *y = y_[at_];
            return at_++ == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
        }
        if (at_++ == 4) return unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);
        return agg::path_cmd_stop;
    }

private:
    double x_[4], y_[4];
    unsigned at_ = 0;
};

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
        } kinds[] = {
            {decoration::underline, metrics.underline_position, metrics.underline_thickness},
            {decoration::overline, metrics.ascender + metrics.underline_thickness / 2.0, metrics.underline_thickness},
            {decoration::line_through, metrics.strikeout_position, metrics.strikeout_thickness},
        };
        for (const kind& k : kinds) {
            if (!(source.lines & k.bit) || (k.bit == decoration::line_through) != through) continue;
            const double half = k.thickness * s / 2.0;
            attribute_record record = source.record;
            if (line.path) {
                ribbon_source ribbon(*line.path, line.x1 + line.path_offset, line.x2 + line.path_offset,
                                     line.y + k.centre * s - half, line.y + k.centre * s + half);
                draw_source(target, ribbon, piece.span->transform(), record);
                continue;
            }
            box_source box(line.x1, line.y + k.centre * s - half, line.x2, line.y + k.centre * s + half);
            draw_source(target, box, piece.span->transform(), record);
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
