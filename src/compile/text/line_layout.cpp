#include "compile/text/line_layout.hpp"

#include "document/visit_context.hpp"
#include "compile/text/baseline_alignment.hpp"
#include "compile/text/bidi_levels.hpp"
#include "compile/text/caps_variant.hpp"
#include "compile/text/fit_units.hpp"
#include "compile/text/letter_case.hpp"
#include "document/elements/text/feature_list_element.hpp"
#include "fonts/face_library.hpp"
#include "fonts/face_shaper.hpp"
#include "fonts/shared_face.hpp"
#include "document/elements/text/system_font_element.hpp"

#include <agg_basics.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace dorlin {

namespace {

// What a piece's record says about setting its glyphs.
struct piece_setting {
    const shared_face* face = nullptr;
    const system_font_element* font = nullptr;
    double scale = 0.0;
    double letter_spacing = 0.0; // after every cluster, user units
    double word_spacing = 0.0;   // after every space, user units
    double kerning_room = 0.0;   // the part of letter_spacing a kerning length gives
    bool spaced = false;         // letter-spacing other than 0: no optional ligatures
    std::uint32_t caps = variant_code::normal; // the capitals it asks for
    // What the piece asks its faces for besides their defaults, in order.
    std::vector<font_feature> features;
    double baseline = 0.0;       // downward shift of the baseline, user units
    double anchor = 0.0;
};

double value_or(double v, double otherwise) { return std::isnan(v) ? otherwise : v; }

// How far below the text's y an element's glyphs stand: where the
// baselines of the elements down to it put them, and the baseline shifts in
// force at it.
double baseline_offset(const shared_face* face, const std::vector<text_piece::baseline_step>& steps,
                       const std::vector<text_piece::shift>& shifts, baseline_aligner& aligner)
{
    double baseline = 0.0;
    if (!face) return baseline;
    baseline += aligner.offset(steps);
    const face_lines& lines = face->outlines().lines();
    for (const text_piece::shift& shift : shifts) {
        const double em = shift.font_size / shared_face::em_pixels;
        switch (shift.kind) {
        case baseline_kind::fraction: baseline -= shift.amount * shift.font_size; break;
        case baseline_kind::sub: baseline += lines.subscript_drop * em; break;
        case baseline_kind::super: baseline -= lines.superscript_rise * em; break;
        default: baseline -= shift.amount; break;
        }
    }
    return baseline;
}

piece_setting setting_of(const text_piece& piece, const visit_context& context, font_element* fallback,
                         baseline_aligner& aligner)
{
    const attribute_record& r = piece.record;
    piece_setting s;
    s.font = piece_font(piece, context, fallback);
    s.face = s.font ? s.font->face() : nullptr;
    s.scale = r.number(slot::font_size) / shared_face::em_pixels;
    s.letter_spacing = r.number(slot::letter_spacing);
    s.word_spacing = r.number(slot::word_spacing);
    s.anchor = r.number(slot::text_anchor);
    const double kerning = r.number(slot::kerning);
    // A kerning length replaces the pairs with that much room after every
    // glyph, in em pixels of the face.
    const bool pairs = kerning < 0.0 && r.code(slot::font_kerning) == 0;
    s.spaced = s.letter_spacing != 0.0;
    if (kerning >= 0.0) {
        s.kerning_room = kerning * s.scale;
        s.letter_spacing += kerning * s.scale;
    }
    // The settings the document writes come last, so they win over what
    // the other properties ask for.
    if (!pairs) s.features.push_back({font_feature::make_tag('k', 'e', 'r', 'n'), 0});
    s.caps = r.value(slot::font_variant);
    if (const auto* list = kind_cast<feature_list_element>(context.element_at(r.index(slot::font_features)),
                                                           element_kind::feature_list))
        s.features.insert(s.features.end(), list->features().begin(), list->features().end());
    s.baseline = baseline_offset(s.face, piece.baselines, piece.shifts, aligner);
    return s;
}

// One run: characters [begin, end) of the text with one level and face.
struct shaping_run {
    unsigned begin, end;
    std::uint8_t level;
};

class line_setter {
public:
    line_setter(const text_content& content, const visit_context& context, font_element* fallback,
                bool right_to_left, double start_x)
        : content_(content), right_to_left_(right_to_left), x_(start_x)
    {
        baseline_aligner aligner(content, context, fallback, false);
        for (const text_piece& p : content.pieces) settings_.push_back(setting_of(p, context, fallback, aligner));
        for (const text_decoration_source& d : content.decorations) {
            const system_font_element* font = record_font(d.record, context, fallback);
            const shared_face* face = font ? font->face() : nullptr;
            decorations_.push_back({face, baseline_offset(face, d.baselines, d.shifts, aligner)});
            open_lines_.push_back(no_line);
        }
        codes_.reserve(content.characters.size());
        for (const text_character& c : content.characters) codes_.push_back(c.code);
        choose_faces();
        make_small_caps();
    }

    laid_text lay_out()
    {
        const auto& chars = content_.characters;
        std::vector<shaped_chunk> chunks;
        for (unsigned b = 0; b < chars.size();) {
            unsigned e = b + 1;
            while (e < chars.size() && std::isnan(chars[e].x) && std::isnan(chars[e].y) && !enters_path(e)) ++e;
            chunks.push_back(shape_chunk(b, e));
            b = e;
        }
        if (!content_.fits.empty()) fit_lengths(chunks);
        for (const shaped_chunk& c : chunks) place_chunk(c);
        return std::move(out_);
    }

private:
    // A glyph shaped in visual order, with its pen along the chunk.
    struct pending {
        shaped_glyph g;
        const shared_face* face;
        double pen;     // where the glyph's advance starts
        double advance; // with spacing
        double scale;   // of the outline and its offsets
        double before;  // spacing before the glyph (right to left, spacing follows on the left)
        double stretch; // along the line, of the outline
    };
    // A chunk's glyphs before they are placed.
    struct shaped_chunk {
        unsigned b, e;
        std::vector<pending> line;
        std::vector<char> cluster_start;
        double width;              // of the advances
        double dx = 0.0;           // the chunk's dx shifts, added up
        double start_shift = 0.0;  // along the line, where a text length moves its start
    };

    const piece_setting& setting(unsigned c) const { return settings_[content_.characters[c].piece]; }
    int path_of(unsigned c) const { return content_.pieces[content_.characters[c].piece].path; }
    // A textPath's first character starts a chunk.
    bool enters_path(unsigned c) const { return path_of(c) != -1 && path_of(c) != path_of(c - 1); }

    // Each character's face: its span's, or for a character that face
    // lacks, the face the character before it came from when that has it
    // (marks stay with their letter), else a fallback.
    void choose_faces()
    {
        faces_.resize(codes_.size());
        for (unsigned i = 0; i < codes_.size(); ++i) {
            const piece_setting& s = setting(i);
            const shared_face* face = s.face;
            if (face && !face->shaper().covers(codes_[i]) && !invisible(codes_[i])) {
                if (i > 0 && faces_[i - 1] && faces_[i - 1]->shaper().covers(codes_[i])) face = faces_[i - 1];
                else if (const shared_face* other = fallback(codes_[i], *s.font)) face = other;
            }
            faces_[i] = face;
        }
    }

    // Small capitals come from the face's own where it has them; where it
    // has none, a lower-case letter is set as its capital, and a capital as
    // itself, at the size the face's heights give.
    void make_small_caps()
    {
        reduced_.assign(codes_.size(), 0);
        for (unsigned i = 0; i < codes_.size(); ++i) {
            const shared_face* face = faces_[i];
            if (setting(i).caps == variant_code::normal || !face) continue;
            const caps_setting caps = caps_of(setting(i).caps, &face->shaper());
            if (caps.capitals_made && is_capital(codes_[i])) {
                reduced_[i] = 1;
                continue;
            }
            if (!caps.lower_made) continue;
            const std::uint32_t capital = upper_case(codes_[i]);
            if (capital == codes_[i] || !face->shaper().covers(capital)) continue;
            codes_[i] = capital;
            reduced_[i] = 1;
        }
    }

    // The features a run of the face is shaped with. Letters spaced apart
    // are not joined into optional ligatures; in a cursive script they stay
    // joined, and so unspaced.
    std::vector<font_feature> run_features(const piece_setting& s, const shared_face& face, bool cursive) const
    {
        std::vector<font_feature> features;
        if (s.spaced && !cursive)
            for (const font_feature::tag_type tag : {font_feature::make_tag('l', 'i', 'g', 'a'),
                                                     font_feature::make_tag('c', 'l', 'i', 'g'),
                                                     font_feature::make_tag('d', 'l', 'i', 'g'),
                                                     font_feature::make_tag('h', 'l', 'i', 'g')})
                features.push_back({tag, 0});
        const caps_setting caps = caps_of(s.caps, &face.shaper());
        features.insert(features.end(), caps.features.begin(), caps.features.end());
        features.insert(features.end(), s.features.begin(), s.features.end());
        return features;
    }

    // Whether the cluster starting at c joins the character at `next` in one
    // word of a cursive script, which letter spacing must not pull apart.
    bool joins_on(unsigned c, unsigned next, unsigned end) const
    {
        if (next >= end) return false;
        const std::uint32_t script = face_shaper::script_of(codes_[c]);
        return face_shaper::is_cursive_script(script) && face_shaper::script_of(codes_[next]) == script;
    }

    // The characters word-spacing widens.
    static bool is_word_separator(std::uint32_t c)
    {
        return c == ' ' || c == 0xA0 || c == 0x1361 || c == 0x10100 || c == 0x10101 || c == 0x1039F ||
               c == 0x1091F;
    }

    // Joiners, selectors and marks of direction draw nothing of their own.
    static bool invisible(std::uint32_t c)
    {
        return c < 0x20 || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
               (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
               (c >= 0xE0000 && c <= 0xE0FFF);
    }

    const shared_face* fallback(std::uint32_t code, const system_font_element& font)
    {
        for (const std::shared_ptr<shared_face>& f : out_.fallbacks)
            if (f->shaper().covers(code)) return f.get();
        // Looking up costs a match; a character no face has is asked once.
        if (uncovered_.count(code)) return nullptr;
        std::shared_ptr<shared_face> found = faces().fallback_for(code, font.family(), font.is_italic(), font.weight(),
                                                                   font.stretch());
        if (!found || !found->shaper().covers(code)) {
            uncovered_.insert(code);
            return nullptr;
        }
        out_.fallbacks.push_back(found);
        return found.get();
    }

    std::vector<shaping_run> runs_of(unsigned b, unsigned e) const
    {
        std::vector<std::uint8_t> levels = chunk_levels(b, e);
        std::vector<shaping_run> runs;
        std::uint32_t script = 0;
        for (unsigned i = b; i < e; ++i) {
            const std::uint32_t own = face_shaper::script_of(codes_[i]);
            const bool new_script = own != 0 && script != 0 && own != script;
            if (own != 0) script = own;
            if (!runs.empty()) {
                shaping_run& last = runs.back();
                const piece_setting& a = setting(last.begin);
                const piece_setting& here = setting(i);
                if (last.level == levels[i - b] && faces_[last.begin] == faces_[i] && a.features == here.features &&
                    a.caps == here.caps && a.spaced == here.spaced && reduced_[last.begin] == reduced_[i] &&
                    !new_script) {
                    last.end = i + 1;
                    continue;
                }
            }
            runs.push_back({i, i + 1, levels[i - b]});
        }
        return runs;
    }

    // The levels of a chunk's characters, the spans' embeddings, isolates
    // and overrides given to the algorithm as the formatting characters
    // that say the same.
    std::vector<std::uint8_t> chunk_levels(unsigned b, unsigned e) const
    {
        bool embedded = false;
        for (unsigned i = b; i < e && !embedded; ++i)
            embedded = !content_.pieces[content_.characters[i].piece].embeddings.empty();
        if (!embedded) return bidi_levels(codes_.data() + b, e - b, right_to_left_);

        using embedding = text_piece::embedding;
        std::vector<std::uint32_t> marked;
        std::vector<unsigned> at(e - b);
        std::vector<const embedding*> open;
        auto close = [&](const embedding& m) {
            if (m.mode != bidi_code::isolate) marked.push_back(0x202C); // pop directional formatting
            if (m.mode == bidi_code::isolate || m.mode == bidi_code::isolate_override) marked.push_back(0x2069);
        };
        for (unsigned i = b; i < e; ++i) {
            const std::vector<embedding>& chain = content_.pieces[content_.characters[i].piece].embeddings;
            std::size_t same = 0;
            while (same < open.size() && same < chain.size() && open[same]->declared_by == chain[same].declared_by)
                ++same;
            while (open.size() > same) {
                close(*open.back());
                open.pop_back();
            }
            for (std::size_t k = same; k < chain.size(); ++k) {
                const embedding& m = chain[k];
                const bool rtl = m.right_to_left;
                if (m.mode == bidi_code::isolate || m.mode == bidi_code::isolate_override)
                    marked.push_back(rtl ? 0x2067 : 0x2066);
                if (m.mode == bidi_code::embed) marked.push_back(rtl ? 0x202B : 0x202A);
                if (m.mode == bidi_code::override || m.mode == bidi_code::isolate_override)
                    marked.push_back(rtl ? 0x202E : 0x202D);
                open.push_back(&m);
            }
            at[i - b] = unsigned(marked.size());
            marked.push_back(codes_[i]);
        }
        while (!open.empty()) {
            close(*open.back());
            open.pop_back();
        }
        const std::vector<std::uint8_t> all = bidi_levels(marked.data(), unsigned(marked.size()), right_to_left_);
        std::vector<std::uint8_t> levels(e - b);
        for (unsigned i = 0; i < e - b; ++i) levels[i] = all[at[i]];
        return levels;
    }

    shaped_chunk shape_chunk(unsigned b, unsigned e)
    {
        std::vector<shaping_run> runs = runs_of(b, e);
        std::vector<std::uint8_t> run_levels;
        for (const shaping_run& r : runs) run_levels.push_back(r.level);

        shaped_chunk out{b, e, {}, std::vector<char>(e - b, 0), 0.0};
        std::vector<pending>& line = out.line;
        std::vector<char>& cluster_start = out.cluster_start;
        double pen = 0.0;
        std::vector<shaped_glyph> glyphs;
        for (unsigned r : visual_run_order(run_levels)) {
            const shaping_run& run = runs[r];
            const piece_setting& first = setting(run.begin);
            const shared_face* face = faces_[run.begin];
            if (!face) continue;
            bool cursive = false;
            for (unsigned i = run.begin; i < run.end && !cursive; ++i)
                cursive = face_shaper::is_cursive_script(face_shaper::script_of(codes_[i]));
            const bool right_to_left = run.level % 2 == 1;
            face->shaper().shape(codes_.data() + b, e - b, run.begin - b, run.end - run.begin, right_to_left,
                                 run_features(first, *face, cursive), glyphs);
            const double reduction = reduced_[run.begin] ? face->shaper().synthetic_small_caps_scale() : 1.0;
            // Where each cluster ends in the text: the next cluster's start.
            std::vector<unsigned> starts;
            for (const shaped_glyph& g : glyphs) starts.push_back(g.cluster);
            std::sort(starts.begin(), starts.end());
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                const shaped_glyph& g = glyphs[i];
                const unsigned c = b + g.cluster;
                const piece_setting& s = setting(c);
                cluster_start[g.cluster] = 1;
                const double scale = s.scale * reduction;
                double advance = g.advance * scale;
                double before = 0.0;
                // The spacing follows each cluster in logical order: after
                // its last glyph left to right, before its first (its
                // leftmost) right to left.
                const bool cluster_ends = right_to_left
                                              ? i == 0 || glyphs[i - 1].cluster != g.cluster
                                              : i + 1 == glyphs.size() || glyphs[i + 1].cluster != g.cluster;
                if (cluster_ends) {
                    const auto later = std::upper_bound(starts.begin(), starts.end(), g.cluster);
                    const unsigned next = later == starts.end() ? run.end : b + *later;
                    double room = joins_on(c, next, e) ? s.kerning_room : s.letter_spacing;
                    if (is_word_separator(codes_[c])) room += s.word_spacing;
                    advance += room;
                    if (right_to_left) before = room;
                }
                line.push_back({g, face, pen, advance, scale, before, 1.0});
                pen += advance;
            }
        }
        out.width = pen;
        for (unsigned i = b; i < e; ++i)
            if (cluster_start[i - b]) out.dx += value_or(content_.characters[i].dx, 0.0);
        return out;
    }

    // Each element with a text length has its glyphs' advances widened or
    // narrowed, across the chunks it reaches, until they add up to that
    // length: by the same room after every typographic character but its
    // last, or by one factor that stretches the glyphs too. An inner element
    // fitted before counts as one character of the element around it.
    // A glyph of an element being fitted.
    struct held_glyph {
        shaped_chunk* chunk;
        std::size_t glyph;
        unsigned character() const { return chunk->b + chunk->line[glyph].g.cluster; }
    };

    static void stretch(pending& p, double k)
    {
        p.advance *= k;
        p.before *= k;
        p.stretch *= k;
        p.g.x_offset *= k;
    }

    // Where one character (or fitted element) gives way to the next: after
    // the glyph at each index returned.
    static std::vector<std::size_t> gaps_of(const std::vector<held_glyph>& held, const fit_units& units)
    {
        return units.gaps(held.size(), [&](std::size_t i) { return held[i].character(); });
    }

    // Where each chunk's line starts, from the left, before the anchors
    // apply: as each is placed, but every chunk anchored at its start.
    // Chunks [0, end).
    std::vector<double> unanchored_lefts(const std::vector<shaped_chunk>& chunks, std::size_t end) const
    {
        std::vector<double> lefts;
        double x = x_;
        for (std::size_t i = 0; i < end; ++i) {
            const shaped_chunk& c = chunks[i];
            const double width = c.width + c.dx;
            const double start = value_or(content_.characters[c.b].x, x) + c.start_shift;
            const double left = right_to_left_ ? start - width : start;
            lefts.push_back(left);
            x = right_to_left_ ? left : left + width;
        }
        return lefts;
    }

    // An element over several chunks is fitted as the line stands before
    // the anchors apply: from its first glyph's start to its last glyph's
    // end, across the chunks. Its glyphs' advances change as within one
    // chunk. A chunk that carries on from the one before moves with it and
    // takes the room at its edge; one that starts at an x of its own moves
    // with everything before it in the element.
    void fit_across_chunks(std::vector<shaped_chunk>& chunks, const text_fit& fit, std::vector<held_glyph>& held,
                           const fit_units& units)
    {
        const std::size_t end = std::size_t(held.back().chunk - chunks.data()) + 1;
        // Each such element reads the chunks from the text's first: past a
        // bound on that reading, which only texts of very many fitted
        // elements over very many chunks reach, the rest are left as laid.
        across_work_ += end;
        if (across_work_ > across_budget) return;
        const std::vector<double> lefts = unanchored_lefts(chunks, end);
        auto index_of = [&](const shaped_chunk* c) { return std::size_t(c - chunks.data()); };
        double a = INFINITY, z = -INFINITY;
        for (const held_glyph& h : held) {
            const pending& p = h.chunk->line[h.glyph];
            const double at = lefts[index_of(h.chunk)] + p.pen;
            a = std::min(a, at);
            z = std::max(z, at + p.advance);
        }
        const double natural = z - a;
        // The line runs from its start: the left end, or the right one
        // right to left.
        const double forward = right_to_left_ ? -1.0 : 1.0;
        const double origin = right_to_left_ ? z : a;
        auto starts_own = [&](const shaped_chunk* c) { return !std::isnan(content_.characters[c->b].x); };
        if (fit.glyphs) {
            if (natural <= 0.0) return;
            const double k = fit.length / natural;
            for (const held_glyph& h : held) stretch(h.chunk->line[h.glyph], k);
            for (std::size_t i = 1; i < held.size(); ++i) {
                shaped_chunk* c = held[i].chunk;
                if (c == held[i - 1].chunk || !starts_own(c)) continue;
                const double start = lefts[index_of(c)] + (right_to_left_ ? c->width + c->dx : 0.0);
                c->start_shift += (start - origin) * (k - 1.0);
            }
        } else {
            const std::vector<std::size_t> gaps = gaps_of(held, units);
            if (gaps.empty()) return;
            const double room = (fit.length - natural) / double(gaps.size());
            std::size_t passed = 0;
            for (std::size_t i : gaps) {
                ++passed;
                shaped_chunk* here = held[i].chunk;
                shaped_chunk* next = held[i + 1].chunk;
                if (here == next) here->line[held[i].glyph].advance += room;
                else next->start_shift += forward * room * (starts_own(next) ? double(passed) : 1.0);
            }
        }
    }

    void fit_lengths(std::vector<shaped_chunk>& chunks)
    {
        fit_units units(unsigned(content_.characters.size()));
        std::vector<held_glyph> held;
        for (const text_fit& fit : content_.fits) {
            held.clear();
            double natural = 0.0;
            // The chunks holding the element's characters, found by search:
            // chunks follow each other through the characters.
            const auto lo = std::partition_point(chunks.begin(), chunks.end(),
                                                 [&](const shaped_chunk& c) { return c.e <= fit.first; });
            const auto hi =
                std::partition_point(lo, chunks.end(), [&](const shaped_chunk& c) { return c.b < fit.end; });
            for (auto c = lo; c != hi; ++c) {
                for (std::size_t i = 0; i < c->line.size(); ++i) {
                    const unsigned ch = c->b + c->line[i].g.cluster;
                    if (ch < fit.first || ch >= fit.end) continue;
                    held.push_back({&*c, i});
                    natural += c->line[i].advance;
                }
            }
            if (held.empty()) continue;
            if (held.front().chunk != held.back().chunk) {
                fit_across_chunks(chunks, fit, held, units);
            } else if (fit.glyphs) {
                if (natural <= 0.0) continue;
                const double k = fit.length / natural;
                for (const held_glyph& a : held) stretch(a.chunk->line[a.glyph], k);
            } else {
                // The room goes where one character (or fitted element)
                // gives way to the next along the line.
                const std::vector<std::size_t> gaps = gaps_of(held, units);
                if (gaps.empty()) continue;
                const double room = (fit.length - natural) / double(gaps.size());
                for (std::size_t i : gaps) held[i].chunk->line[held[i].glyph].advance += room;
            }
            units.join(fit.first, fit.end);
            for (auto c = lo; c != hi; ++c) {
                double pen = 0.0;
                for (pending& p : c->line) {
                    p.pen = pen;
                    pen += p.advance;
                }
                c->width = pen;
            }
        }
    }

    void place_chunk(const shaped_chunk& shaped)
    {
        const auto& chars = content_.characters;
        const unsigned b = shaped.b, e = shaped.e;
        const std::vector<pending>& line = shaped.line;
        const std::vector<char>& cluster_start = shaped.cluster_start;
        const double pen = shaped.width;

        // Shifts add up along the chunk in logical order.
        std::vector<double> shift_x(e - b, 0.0), shift_y(e - b, 0.0);
        double sx = 0.0, sy = 0.0;
        for (unsigned i = b; i < e; ++i) {
            if (cluster_start[i - b]) {
                sx += value_or(chars[i].dx, 0.0);
                sy += value_or(chars[i].dy, 0.0);
            }
            shift_x[i - b] = sx;
            shift_y[i - b] = sy;
        }
        const double width = pen + sx;
        double anchor = setting(b).anchor;
        if (right_to_left_) anchor = 1.0 - anchor;
        double start = value_or(chars[b].x, x_);
        if (shaped.start_shift != 0.0) start += shaped.start_shift;
        const double x0 = start - anchor * width;
        // Along a path the line's y is a distance across it, and only dy and
        // the shifts move a glyph off the path; the text's own y carries on
        // past it.
        const bool along_path = path_of(b) != -1;
        const double y0 = value_or(chars[b].y, along_path ? 0.0 : y_);

        for (const pending& p : line) {
            const unsigned c = b + p.g.cluster;
            const piece_setting& s = setting(c);
            laid_glyph g;
            g.face = p.face;
            g.glyph = p.g.glyph;
            g.piece = chars[c].piece;
            g.scale = p.scale;
            g.stretch = p.stretch;
            g.angle = value_or(chars[c].rotate, 0.0) * agg::pi / 180.0;
            g.pen = x0 + p.pen + shift_x[p.g.cluster];
            g.advance = p.advance;
            g.starts_chunk = &p == &line.front();
            g.x = g.pen + p.before + p.g.x_offset * p.scale;
            const double line_y = y0 + shift_y[p.g.cluster];
            const double baseline = line_y + s.baseline;
            g.y = baseline + p.g.y_offset * p.scale;
            out_.glyphs.push_back(g);
            const double start = g.x - p.g.x_offset * p.scale - p.before;
            add_lines(g.piece, start, start + p.advance, line_y, g.angle == 0.0);
        }
        x_ = right_to_left_ ? x0 : x0 + width;
        y_ = (along_path ? y_ : y0) + sy;
    }

    // Each decoration runs along the baseline of the element that declares
    // it, across the spans inside that element; dx and dy shifts and a path
    // start a stretch of their own, and so does a turned glyph.
    void add_lines(unsigned piece, double x1, double x2, double line_y, bool upright)
    {
        const text_piece& here = content_.pieces[piece];
        for (unsigned d : here.decorations) {
            const double y = line_y + decorations_[d].baseline;
            if (upright && open_lines_[d] != no_line) {
                laid_line& last = out_.lines[open_lines_[d]];
                if (content_.pieces[last.piece].path == here.path && last.y == y && std::abs(last.x2 - x1) < 1e-9) {
                    last.x2 = x2;
                    continue;
                }
            }
            open_lines_[d] = upright ? out_.lines.size() : no_line;
            out_.lines.push_back({decorations_[d].face, piece, d, out_.glyphs.size() - 1, x1, x2, y});
        }
    }

    const text_content& content_;
    bool right_to_left_;
    std::vector<piece_setting> settings_;
    std::vector<std::uint32_t> codes_;
    std::vector<const shared_face*> faces_;
    std::vector<char> reduced_; // set as a smaller capital
    std::unordered_set<std::uint32_t> uncovered_;
    // Where each decoration's lines stand.
    struct decoration_setting {
        const shared_face* face;
        double baseline;
    };
    std::vector<decoration_setting> decorations_;
    // Each decoration's line the next glyph may extend.
    static constexpr std::size_t no_line = ~std::size_t(0);
    std::vector<std::size_t> open_lines_;
    laid_text out_;
    double x_, y_ = 0.0;
    // Chunks read to fit elements over several chunks.
    static constexpr std::size_t across_budget = std::size_t(1) << 22;
    std::size_t across_work_ = 0;
};

} // namespace

const system_font_element* record_font(const attribute_record& record, const visit_context& context,
                                       font_element* fallback)
{
    return record_font(record.index(slot::font), context, fallback);
}

const system_font_element* record_font(int row, const visit_context& context, font_element* fallback)
{
    auto* font = static_cast<font_element*>(context.element_at(row, element_family::font));
    if (!font) font = fallback;
    auto* system = kind_cast<system_font_element>(font, element_kind::system_font);
    return system && system->face() ? system : nullptr;
}

const system_font_element* piece_font(const text_piece& piece, const visit_context& context, font_element* fallback)
{
    return record_font(piece.record, context, fallback);
}

laid_text lay_out_lines(const text_content& content, const visit_context& context, font_element* fallback,
                        bool right_to_left, double start_x)
{
    line_setter setter(content, context, fallback, right_to_left, start_x);
    return setter.lay_out();
}

} // namespace dorlin
