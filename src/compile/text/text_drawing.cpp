#include "compile/text/text_drawing.hpp"

#include "base/path_storage_reader.hpp"
#include "compile/text/baseline_alignment.hpp"
#include "compile/text/fit_units.hpp"
#include "compile/text/glyph_cursor.hpp"
#include "compile/text/glyph_pen.hpp"
#include "compile/text/laid_text_painter.hpp"
#include "compile/text/line_layout.hpp"
#include "compile/text/path_placement.hpp"
#include "compile/text/span_layout.hpp"
#include "compile/text/text_content.hpp"
#include "document/canvas.hpp"
#include "document/canvas_state.hpp"
#include "document/elements/shapes/path_element.hpp"
#include "document/elements/text/font_element.hpp"
#include "document/elements/text/number_list_element.hpp"
#include "document/elements/text/text_element.hpp"
#include "document/elements/text/textpath_element.hpp"
#include "document/elements/text/tspan_element.hpp"

namespace dorlin {

namespace {

// Glyph by glyph every character takes an advance of its own, the same
// pitch of its font size down a column, so fitting an element to its text
// length is worked out per character: the room after it and the stretch of
// its glyph and advance. An inner element fitted before counts as one
// character of the element around it. `natural` holds each character's
// advance with the kerning after it, `kerning` that kerning alone (empty
// for none): what follows an element's last character is not its own.
void fit_characters(const text_content& content, const std::vector<double>& natural,
                    const std::vector<double>& kerning, bool down_column, std::vector<double>& room,
                    std::vector<double>& stretch)
{
    const unsigned n = unsigned(content.characters.size());
    room.assign(n, 0.0);
    stretch.assign(n, 1.0);
    fit_units units(n);
    for (const text_fit& fit : content.fits) {
        const double length = down_column ? fit.down_column : fit.length;
        double extent = 0.0;
        for (unsigned c = fit.first; c < fit.end; ++c) extent += natural[c] * stretch[c] + room[c];
        if (!kerning.empty()) extent -= kerning[fit.end - 1] * stretch[fit.end - 1];
        if (fit.glyphs) {
            if (extent <= 0.0) continue;
            const double k = length / extent;
            for (unsigned c = fit.first; c < fit.end; ++c) {
                stretch[c] *= k;
                room[c] *= k;
            }
        } else {
            const std::vector<std::size_t> gaps =
                units.gaps(fit.end - fit.first, [&](std::size_t i) { return fit.first + i; });
            if (gaps.empty()) continue;
            const double more = (length - extent) / double(gaps.size());
            for (std::size_t i : gaps) room[fit.first + i] += more;
        }
        units.join(fit.first, fit.end);
    }
}

// Each character's advance before fitting: its pitch down a column.
std::vector<double> column_pitches(const text_content& content)
{
    std::vector<double> natural;
    natural.reserve(content.characters.size());
    for (const text_character& c : content.characters)
        natural.push_back(content.pieces[c.piece].record.number(slot::font_size) * glyph_cursor::vertical_pitch);
    return natural;
}

// Along a right-to-left line, each character's glyph advance (`natural`)
// and the kerning between it and the next character where the two share a
// chunk (`kerning`, also added to `natural`), as the cursor's pen sets them:
// the next character placed first, to its left.
void line_advances(const text_content& content, const visit_context& context, font_element* fallback,
                   std::vector<double>& natural, std::vector<double>& kerning)
{
    const auto& chars = content.characters;
    natural.assign(chars.size(), 0.0);
    kerning.assign(chars.size(), 0.0);
    glyph_pen pen;
    for (std::size_t first = 0; first < chars.size();) {
        const text_piece& piece = content.pieces[chars[first].piece];
        std::size_t end = first;
        while (end < chars.size() && chars[end].piece == chars[first].piece) ++end;
        pen.take(context, piece.record, fallback);
        if (!pen.font() || pen.font()->em_height() == 0.0) {
            first = end;
            continue;
        }
        // Characters before the last of the span's lists are chunks of
        // their own; the rest share the last chunk.
        const long n = long(end - first);
        const long longest = long(piece.span->longest_list());
        const long last = longest > n ? n - 1 : longest - 1;
        for (std::size_t c = first; c < end; ++c) {
            pen.select(chars[c].code, false);
            natural[c] = pen.advance();
            if (long(c - first) < last || c + 1 >= end) continue;
            pen.select(chars[c + 1].code, false);
            pen.select(chars[c].code, true);
            kerning[c] = pen.kerning(false);
            natural[c] += kerning[c];
        }
        first = end;
    }
}

// Along a right-to-left line the chunks follow each other to the right
// while each keeps its characters reversed; what fitting adds to a run of
// chunks that starts at a position of its own (or the text's start) moves
// that run's first character left, so the run keeps its right end.
std::vector<double> fit_leads(const text_content& content, const std::vector<double>& natural,
                              const std::vector<double>& room, const std::vector<double>& stretch)
{
    const auto& chars = content.characters;
    std::vector<double> lead(chars.size(), 0.0);
    double grown = 0.0;
    for (std::size_t c = chars.size(); c-- > 0;) {
        grown += natural[c] * (stretch[c] - 1.0) + room[c];
        if (c == 0 || !std::isnan(chars[c].x)) {
            lead[c] = grown;
            grown = 0.0;
        }
    }
    return lead;
}

// Each piece's characters with the piece's own lists, as one line of glyphs
// for the cursor, the baselines standing across it down a column and text
// lengths fitting the column. The pieces of textPaths are left to their
// paths (`on_path` tells which paths have characters). After a textPath
// with characters, the line goes on from the path's end point, unless the
// span that follows gives its first character a position of its own.
void render_glyph_by_glyph(const text_content& content, canvas& target, line_cursor& cursor, font_element* fallback,
                           graphic_element& owner, bool down_column, const std::vector<text_path_line>& paths,
                           const std::vector<char>& on_path)
{
    baseline_aligner aligner(content, target, fallback, down_column);
    std::vector<double> room, stretch, lead;
    const bool right_to_left = target.record().code(slot::writing_mode) == glyph_cursor::right_to_left;
    const bool fitted = (down_column || right_to_left) && !content.fits.empty();
    if (fitted) {
        std::vector<double> natural, kerning;
        if (down_column) natural = column_pitches(content);
        else line_advances(content, target, fallback, natural, kerning);
        fit_characters(content, natural, kerning, down_column, room, stretch);
        if (right_to_left) lead = fit_leads(content, natural, room, stretch);
    }
    const auto& chars = content.characters;
    character_list codes;
    std::size_t c = 0;
    const path_outline* before = nullptr;
    for (unsigned p = 0; p < content.pieces.size(); ++p) {
        const std::size_t first = c;
        codes.remove_all();
        for (; c < chars.size() && chars[c].piece == p; ++c) codes.add(chars[c].code);
        const text_piece& piece = content.pieces[p];
        if (piece.path != -1) {
            const text_path_line& line = paths[std::size_t(piece.path)];
            if (on_path[std::size_t(piece.path)] && line.outline && !line.outline->empty()) before = &*line.outline;
            continue;
        }
        if (before && codes.size() > 0) {
            const tspan_element& span = *piece.span;
            auto positioned = [&](tspan_element::list_kind kind) {
                const number_list_element* list = span.list(kind);
                return list && list->has(0);
            };
            if (!positioned(tspan_element::list_x) && !positioned(tspan_element::list_y)) {
                const outline_point end = before->end();
                cursor.move_pen(end.x, end.y);
            }
            before = nullptr;
        }
        if (fitted) cursor.set_fit(room.data() + first, stretch.data() + first, lead.empty() ? nullptr : lead.data() + first);
        const double across = aligner.offset(piece);
        render_span(piece, codes, target, cursor, fallback, owner, down_column ? across : 0.0,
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

// Leaves the content the characters that lie along its paths (`along`) or
// the others, and the lengths fitted to them: those of a textPath and of
// the spans inside it fit the line along the paths, and only an element
// holding nothing else, while the text's and its other spans' lengths fit
// the rest.
void keep_characters(text_content& content, bool along)
{
    const std::size_t n = content.characters.size();
    std::vector<unsigned> kept_before(n + 1, 0u);
    std::vector<text_character> kept;
    for (std::size_t i = 0; i < n; ++i) {
        const bool keep = (content.pieces[content.characters[i].piece].path != -1) == along;
        kept_before[i + 1] = kept_before[i] + (keep ? 1u : 0u);
        if (keep) kept.push_back(content.characters[i]);
    }
    std::vector<text_fit> fits;
    for (text_fit f : content.fits) {
        if (f.end > n || f.first >= f.end) continue;
        const unsigned first = kept_before[f.first], end = kept_before[f.end];
        if (first == end || (along && end - first != f.end - f.first)) continue;
        f.first = first;
        f.end = end;
        fits.push_back(f);
    }
    content.characters = std::move(kept);
    content.fits = std::move(fits);
}

// Lays the content's characters out in lines, those of textPaths standing
// along their paths, and paints them.
void paint_along_paths(text_content& content, canvas& target, font_element* fallback, bool right_to_left,
                       const std::vector<text_path_line>& paths, graphic_element& owner)
{
    // Across a path only dy and the baseline shifts move a glyph.
    for (text_character& c : content.characters)
        if (content.pieces[c.piece].path != -1) c.y = text_character::absent;
    laid_text laid = lay_out_lines(content, target, fallback, right_to_left);
    place_on_paths(laid, content, paths);
    paint_laid_text(laid, content, target, owner);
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
    path_storage_reader reader(target.path_storage_in_use());
    std::vector<text_path_line> paths;
    for (const textpath_element* p : content.paths) paths.push_back(path_line(*p, target, reader));
    if (target.record().code(slot::writing_mode) == glyph_cursor::left_to_right) {
        if (paths.empty()) paint_laid_text(lay_out_lines(content, target, fallback, right_to_left), content, target, text);
        else paint_along_paths(content, target, fallback, right_to_left, paths, text);
    } else {
        line_cursor cursor;
        const bool down_column = target.record().code(slot::writing_mode) == glyph_cursor::top_to_bottom;
        if (paths.empty()) {
            render_glyph_by_glyph(content, target, cursor, fallback, text, down_column, paths, {});
        } else {
            // Along a path text runs in a line whatever the writing mode.
            // Here the textPaths share a line of their own that starts at
            // distance 0, as the glyph-by-glyph line does not run along
            // their paths.
            std::vector<char> on_path(paths.size(), 0);
            for (const text_character& c : content.characters)
                if (content.pieces[c.piece].path != -1) on_path[std::size_t(content.pieces[c.piece].path)] = 1;
            text_content around = content;
            keep_characters(around, false);
            render_glyph_by_glyph(around, target, cursor, fallback, text, down_column, paths, on_path);
            keep_characters(content, true);
            paint_along_paths(content, target, fallback, right_to_left, paths, text);
        }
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
