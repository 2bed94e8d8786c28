#include "compile/text/text_drawing.hpp"

#include "base/path_storage_reader.hpp"
#include "compile/text/baseline_alignment.hpp"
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

// Down a column every character takes the same pitch of its font size, so
// fitting an element to its text length is worked out per character: the
// room after it and the stretch of its glyph and pitch. An inner element
// fitted before counts as one character of the element around it.
void fit_column(const text_content& content, std::vector<double>& room, std::vector<double>& stretch)
{
    const auto& chars = content.characters;
    const unsigned n = unsigned(chars.size());
    room.assign(n, 0.0);
    stretch.assign(n, 1.0);
    std::vector<unsigned> unit(n);
    for (unsigned i = 0; i < n; ++i) unit[i] = i;
    for (std::size_t f = 0; f < content.fits.size(); ++f) {
        const text_fit& fit = content.fits[f];
        double natural = 0.0;
        for (unsigned c = fit.first; c < fit.end; ++c)
            natural += content.pieces[chars[c].piece].record.number(slot::font_size) * glyph_cursor::vertical_pitch *
                           stretch[c] +
                       room[c];
        if (fit.glyphs) {
            if (natural <= 0.0) continue;
            const double k = fit.length / natural;
            for (unsigned c = fit.first; c < fit.end; ++c) {
                stretch[c] *= k;
                room[c] *= k;
            }
        } else {
            std::vector<unsigned> gaps;
            for (unsigned c = fit.first; c + 1 < fit.end; ++c)
                if (unit[c] != unit[c + 1]) gaps.push_back(c);
            if (gaps.empty()) continue;
            const double more = (fit.length - natural) / double(gaps.size());
            for (unsigned c : gaps) room[c] += more;
        }
        for (unsigned c = fit.first; c < fit.end; ++c) unit[c] = n + unsigned(f);
    }
}

// Each piece's characters with the piece's own lists, as one line of glyphs
// for the cursor. Down a column the baselines stand across it, and text
// lengths fit the column.
void render_glyph_by_glyph(const text_content& content, canvas& target, glyph_cursor& cursor, font_element* fallback,
                           graphic_element& owner, bool down_column)
{
    baseline_aligner aligner(content, target, fallback, down_column);
    std::vector<double> room, stretch;
    const bool fitted = down_column && !content.fits.empty();
    if (fitted) fit_column(content, room, stretch);
    const auto& chars = content.characters;
    character_list codes;
    std::size_t c = 0;
    for (unsigned p = 0; p < content.pieces.size(); ++p) {
        const std::size_t first = c;
        codes.remove_all();
        for (; c < chars.size() && chars[c].piece == p; ++c) codes.add(chars[c].code);
        if (fitted) cursor.set_column_fit(room.data() + first, stretch.data() + first);
        const double across = aligner.offset(content.pieces[p]);
        render_span(content.pieces[p], codes, target, cursor, fallback, owner, down_column ? across : 0.0,
                    down_column ? 0.0 : across);
    }
}

// The path a textPath lays its glyphs along, from its own path data or the
// shape it names, with its start offset.
text_path_line path_line(const textpath_element& on_path, canvas& target, vertex_source& paths)
{
    text_path_line line;
    const path_element* shape = nullptr;
    if (on_path.own_path() != -1) {
        line.outline.emplace(paths, unsigned(on_path.own_path()), agg::trans_affine());
    } else {
        shape = static_cast<const path_element*>(target.element_at(on_path.path_reference(), element_family::shape));
        if (!shape || shape->path_id() == -1) return line;
        line.outline.emplace(paths, unsigned(shape->path_id()), shape->transform());
    }
    if (on_path.on_right_side()) line.outline->reverse();
    if (on_path.offset_is_fraction()) {
        line.offset = line.outline->length() * on_path.start_offset();
    } else {
        // A length given for the path stands for its whole length.
        line.offset = on_path.start_offset();
        if (shape && shape->is_a(element_kind::path) && shape->path_length() > 0.0)
            line.offset *= line.outline->length() / shape->path_length();
    }
    return line;
}

unsigned draw_spans(text_container& text, canvas& target)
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
    if (!content.paths.empty()) {
        // Across a path only dy and the baseline shifts move a glyph; text
        // along a path runs in lines whatever the writing mode.
        for (text_character& c : content.characters)
            if (content.pieces[c.piece].path != -1) c.y = text_character::absent;
        path_storage_reader reader(target.path_storage_in_use());
        std::vector<text_path_line> paths;
        for (const textpath_element* p : content.paths) paths.push_back(path_line(*p, target, reader));
        laid_text laid = lay_out_lines(content, target, fallback, right_to_left);
        place_on_paths(laid, content, paths);
        paint_laid_text(laid, content, target, text);
    } else if (target.record().code(slot::writing_mode) == glyph_cursor::left_to_right) {
        paint_laid_text(lay_out_lines(content, target, fallback, right_to_left), content, target, text);
    } else {
        line_cursor cursor;
        render_glyph_by_glyph(content, target, cursor, fallback, text,
                              target.record().code(slot::writing_mode) == glyph_cursor::top_to_bottom);
    }
    for (element* other : content.others) {
        target.entering(*other);
        other->visit(target);
    }
    target.set_paint_transform(outer_paint);
    return after;
}

} // namespace

unsigned lay_out_text(text_container& text, canvas& target) { return draw_spans(text, target); }

} // namespace dorlin
