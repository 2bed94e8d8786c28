#include "compile/text/path_placement.hpp"

#include <algorithm>
#include <cmath>

namespace dorlin {

namespace {

// How far from the start offset the text runs round a closed loop, behind
// it and ahead of it: once round in all, split as its anchor lays the text.
struct loop_range {
    double from, to;
};

loop_range range_round_loop(const text_piece& piece, double length)
{
    double anchor = piece.record.number(slot::text_anchor);
    if (piece.record.code(slot::direction) == 1) anchor = 1.0 - anchor;
    return {-anchor * length, (1.0 - anchor) * length};
}

// Where a glyph stands on its path, or nothing when it does not show.
bool stand_on_path(laid_glyph& g, const text_piece& piece, const text_path_line& line)
{
    if (!line.outline || line.outline->empty()) return false;
    const path_outline& path = *line.outline;
    const double length = path.length();
    const double half = g.advance / 2.0;
    double mid = g.pen + half + line.offset;
    // An offset scaled by a path length next to nothing can overflow.
    if (!std::isfinite(mid)) return false;
    if (path.is_closed_loop()) {
        // The text may run once round the loop, from the start offset
        // forward, backward or both, as its anchor lays it.
        const loop_range range = range_round_loop(piece, length);
        const double from_offset = mid - line.offset;
        if (from_offset < range.from || from_offset > range.to) return false;
        mid = std::fmod(mid, length);
        if (mid < 0.0) mid += length;
    } else if (mid < 0.0 || mid > length) {
        return false;
    }
    auto wrapped = [&](double d) {
        if (!path.is_closed_loop()) return d;
        if (d < 0.0) return d + length;
        return d > length ? d - length : d;
    };
    const outline_point start = path.at(wrapped(mid - half));
    const outline_point middle = path.at(mid);
    const outline_point end = path.at(wrapped(mid + half));
    double ux = end.x - start.x, uy = end.y - start.y;
    const double chord = std::sqrt(ux * ux + uy * uy);
    if (chord > 1e-9) {
        ux /= chord;
        uy /= chord;
    } else {
        ux = middle.ux;
        uy = middle.uy;
    }
    // The glyph's own offsets along and across the line turn with it.
    const double along = g.x - g.pen;
    const double across = g.y;
    g.x = middle.x - half * ux + along * ux - across * uy;
    g.y = middle.y - half * uy + along * uy + across * ux;
    g.angle += std::atan2(uy, ux);
    return true;
}

} // namespace

void place_on_paths(laid_text& text, const text_content& content, const std::vector<text_path_line>& paths)
{
    std::vector<laid_glyph> kept;
    kept.reserve(text.glyphs.size());
    // Glyphs after a textPath are moved so that the first of them starts at
    // the path's end point, until a chunk of their own begins.
    const path_outline* before = nullptr;
    bool moving = false;
    double move_x = 0.0, move_y = 0.0;
    // How far each glyph moved: the decorations starting at it follow it.
    struct glyph_move {
        double x = 0.0, y = 0.0;
    };
    std::vector<glyph_move> moved(text.glyphs.size());
    std::size_t at = 0;
    for (laid_glyph g : text.glyphs) {
        glyph_move& move = moved[at++];
        const text_piece& piece = content.pieces[g.piece];
        if (piece.path != -1) {
            const text_path_line& line = paths[std::size_t(piece.path)];
            if (line.outline && !line.outline->empty()) before = &*line.outline;
            moving = false;
            if (stand_on_path(g, piece, line)) kept.push_back(g);
            continue;
        }
        if (g.starts_chunk) before = nullptr;
        if (before && !moving) {
            const outline_point end = before->end();
            move_x = end.x - g.pen;
            move_y = end.y - g.y;
            moving = true;
        }
        if (before) {
            move = {move_x, move_y};
            g.x += move_x;
            g.y += move_y;
            g.pen += move_x;
        }
        kept.push_back(g);
    }
    text.glyphs = std::move(kept);
    // Decorations of text on a path run along it, over the stretch where
    // its glyphs can show.
    std::vector<laid_line> lines;
    for (laid_line l : text.lines) {
        const text_piece& piece = content.pieces[l.piece];
        if (piece.path == -1) {
            if (l.first_glyph < moved.size()) {
                const glyph_move& m = moved[l.first_glyph];
                l.x1 += m.x;
                l.x2 += m.x;
                l.y += m.y;
            }
            lines.push_back(l);
            continue;
        }
        const text_path_line& on = paths[std::size_t(piece.path)];
        if (!on.outline || on.outline->empty()) continue;
        const path_outline& path = *on.outline;
        double from = 0.0 - on.offset, to = path.length() - on.offset;
        if (path.is_closed_loop()) {
            const loop_range range = range_round_loop(piece, path.length());
            from = range.from;
            to = range.to;
        }
        l.x1 = std::max(l.x1, from);
        l.x2 = std::min(l.x2, to);
        if (!(l.x1 < l.x2) || !std::isfinite(l.x1 + on.offset) || !std::isfinite(l.x2 + on.offset)) continue;
        l.path = &path;
        l.path_offset = on.offset;
        lines.push_back(l);
    }
    text.lines = std::move(lines);
}

} // namespace dorlin
