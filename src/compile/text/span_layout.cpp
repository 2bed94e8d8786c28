#include "compile/text/span_layout.hpp"

#include "document/canvas.hpp"
#include "document/paint_layers.hpp"
#include "document/elements/text/font_element.hpp"
#include "compile/text/glyph_cursor.hpp"
#include "document/elements/text/number_list_element.hpp"
#include "compile/text/text_content.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <agg_basics.h>

namespace dorlin {

namespace {

// Value b of one of the span's lists, when it has one.
bool list_value(const tspan_element& span, tspan_element::list_kind kind, const canvas& target, unsigned b, double& v)
{
    const number_list_element* list = span.list(kind);
    if (!list || !list->has(b)) return false;
    v = list->at(target, b);
    return true;
}

double list_or(const tspan_element& span, tspan_element::list_kind kind, const canvas& target, unsigned b, double v)
{
    list_value(span, kind, target, b, v);
    return v;
}

// The glyph's outline replaces the canvas's path source for one draw, its
// fill and stroke in their paint order.
void draw_glyph(canvas& target, font_element& font, const agg::trans_affine& glyph, const tspan_element& span,
                attribute_record& record)
{
    agg::trans_affine m = glyph;
    m *= span.transform();
    vertex_source* saved = target.path_source();
    target.set_path_source(&font.glyph_outline());
    draw_in_paint_order(target, 0, m, record);
    target.set_path_source(saved);
}

} // namespace

void prepare_text_paint(canvas& target, const attribute_record& record, graphic_element& owner)
{
    if (target.mode() != visit_mode::paint) return;
    target.place_paint(record, owner);
}

void render_span(const text_piece& piece, const character_list& characters, canvas& target, glyph_cursor& cursor,
                 font_element* fallback, graphic_element& owner, double shift_x, double shift_y)
{
    const tspan_element& span = *piece.span;
    attribute_record record = piece.record;
    cursor.apply_text_attributes(target, record, fallback);
    if (!cursor.font()) return;
    prepare_text_paint(target, record, owner);

    const long n = long(characters.size());
    const long longest = long(span.longest_list());
    // Every character before `last` is a chunk of its own; the last chunk
    // takes the rest of the span.
    const long last = longest > n ? n - 1 : longest - 1;
    for (long b = 0; b <= last || b == 0;) {
        const long count = b < last ? 1 : n - last;
        const unsigned at = unsigned(b);
        const double angle = list_or(span, tspan_element::list_rotate, target, at, 0.0);
        const double dy = list_or(span, tspan_element::list_dy, target, at, 0.0) + shift_y;
        const double dx = list_or(span, tspan_element::list_dx, target, at, 0.0) + shift_x;
        const double y = list_or(span, tspan_element::list_y, target, at, cursor.position_y());
        const double x = list_or(span, tspan_element::list_x, target, at, cursor.position_x());
        cursor.start(x, y, characters, at, unsigned(count), dx, dy, angle * agg::pi / 180.0);
        for (bool more = cursor.count() > 0; more; more = cursor.advance()) {
            if (!cursor.visible()) continue;
            const agg::trans_affine glyph = cursor.glyph_matrix();
            // Along a path, placing the glyph can find it off the path.
            if (cursor.visible()) draw_glyph(target, *cursor.font(), glyph, span, record);
        }
        b += count;
    }
}

} // namespace dorlin
