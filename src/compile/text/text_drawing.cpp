#include "compile/text/text_drawing.hpp"

#include "base/path_storage_reader.hpp"
#include "compile/text/conv_locator.hpp"
#include "compile/text/glyph_cursor.hpp"
#include "compile/text/laid_text_painter.hpp"
#include "compile/text/line_layout.hpp"
#include "compile/text/path_placement.hpp"
#include "compile/text/span_layout.hpp"
#include "compile/text/text_content.hpp"
#include "document/canvas.hpp"
#include "document/canvas_state.hpp"
#include "document/elements/shapes/path_element.hpp"
#include "document/elements/text/font_element.hpp"
#include "document/elements/text/text_element.hpp"
#include "document/elements/text/textpath_element.hpp"
#include "document/elements/text/tspan_element.hpp"

namespace dorlin {

namespace {

// Each piece's characters with the piece's own lists, as one line of glyphs
// for the cursor.
void render_glyph_by_glyph(const text_content& content, canvas& target, glyph_cursor& cursor, font_element* fallback,
                           graphic_element& owner)
{
    const auto& chars = content.characters;
    character_list codes;
    std::size_t c = 0;
    for (unsigned p = 0; p < content.pieces.size(); ++p) {
        codes.remove_all();
        for (; c < chars.size() && chars[c].piece == p; ++c) codes.add(chars[c].code);
        render_span(content.pieces[p], codes, target, cursor, fallback, owner);
    }
}

// Along a path (`path` given) the line starts at `start` along it.
unsigned draw_spans(text_container& text, canvas& target, conv_locator* path, double start)
{
    const unsigned after = unsigned(text.last_index() + 1);
    if (target.resolves_only()) return after;
    auto* fallback = static_cast<font_element*>(target.element_at(text.default_font(), element_family::font));

    canvas_state own(target, text);
    const agg::trans_affine paint = target.base_transform();
    const agg::trans_affine* outer_paint = target.paint_transform();
    target.set_paint_transform(&paint);
    prepare_text_paint(target, target.record(), text);

    // A span made by a positioning list before the element had its row
    // stands before it in document order.
    tspan_element* inner = text.inner_span();
    text_content content = gather_text(text, target, inner && inner->index() < text.place());
    const bool right_to_left = target.record().code(slot::direction) == 1;
    if (path) {
        // Across the path only dy and the baseline shifts move a glyph.
        for (text_character& c : content.characters) c.y = text_character::absent;
        laid_text laid = lay_out_lines(content, target, fallback, right_to_left, start);
        place_on_path(laid, *path);
        paint_laid_text(laid, content, target, text);
    } else if (target.record().code(slot::writing_mode) == glyph_cursor::left_to_right) {
        paint_laid_text(lay_out_lines(content, target, fallback, right_to_left), content, target, text);
    } else {
        line_cursor cursor;
        render_glyph_by_glyph(content, target, cursor, fallback, text);
    }
    for (element* other : content.others) {
        target.entering(*other);
        other->visit(target);
    }
    target.set_paint_transform(outer_paint);
    return after;
}

} // namespace

unsigned lay_out_text(text_container& text, canvas& target)
{
    auto* on_path = kind_cast<textpath_element>(&text, element_kind::text_path);
    if (!on_path) return draw_spans(text, target, nullptr, 0.0);
    auto* path = static_cast<path_element*>(target.element_at(on_path->path_reference(), element_kind::path));
    if (!path) return unsigned(text.last_index() + 1);
    path_storage_reader reader(target.path_storage_in_use());
    conv_locator locator(reader, unsigned(path->path_id()), path->transform());
    const double start =
        on_path->offset_is_fraction() ? locator.measure_total() * on_path->start_offset() : on_path->start_offset();
    return draw_spans(text, target, &locator, start);
}

} // namespace dorlin
