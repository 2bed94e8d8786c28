#include "compile/text/text_content.hpp"

#include "document/elements/structure/use_element.hpp"
#include "document/attribute_table.hpp"
#include "document/canvas.hpp"
#include "document/elements/text/number_list_element.hpp"
#include "document/elements/text/text_element.hpp"
#include "document/elements/text/textpath_element.hpp"
#include "document/elements/text/tspan_element.hpp"
#include "compile/text/white_space.hpp"

#include <algorithm>

namespace dorlin {

namespace {

// A span whose position lists reach every character of its subtree; the
// characters look from the innermost frame outward for their values.
struct list_frame {
    const tspan_element* lists;
    int outer;
};

// Whether the element's own attributes set the slot, found by applying them
// over a value no reader writes.
bool declares(const graphic_element& e, const visit_context& context, int n, attribute_record& own)
{
    constexpr std::uint32_t unset = 0xFFFFFFFFu;
    own.set(n, unset);
    e.apply_own_attributes(context, own);
    return own.value(n) != unset;
}

// The decoration the element declares itself, its entries read in their
// order: the shorthand sets lines, style and paint at once, each longhand
// its own part. None when it declares no lines.
text_decoration_source own_decoration(const graphic_element& e, const visit_context& context)
{
    text_decoration_source d;
    if (e.first_attribute() == -1) return d;
    packed_argb colour = 0;
    for (int i = e.first_attribute(); i <= e.last_attribute(); ++i) {
        const attribute_entry* a = context.attribute_at(i);
        if (!a) continue;
        switch (a->slot) {
        case slot::text_decoration:
            d.lines = a->value & decoration::lines;
            d.style = a->value >> decoration::style_shift & decoration::style_mask;
            d.paint = a->value >> decoration::paint_shift & decoration::paint_mask;
            d.colour = colour;
            break;
        case slot::text_decoration_line: d.lines = a->value & decoration::lines; break;
        case slot::text_decoration_style: d.style = a->value; break;
        case slot::text_decoration_paint:
            d.paint = a->value;
            d.colour = colour;
            break;
        case slot::text_decoration_colour: colour = a->value; break;
        default: break;
        }
    }
    return d;
}

class text_gatherer {
public:
    explicit text_gatherer(canvas& target) : target_(target) {}

    void text(text_container& text, bool first_inner)
    {
        const attribute_record& record = target_.record();
        baselines_.push_back(baseline_step_of(text, target_, record));
        tspan_element* inner = text.inner_span();
        // The text's own lists reach all its characters, not only the
        // inner span's own.
        int frame = -1;
        if (inner && inner->longest_list() > 0) {
            frames_.push_back({inner, -1});
            frame = 0;
        }
        inner_ = inner;
        const unsigned begin = unsigned(spaced_.size());
        const bool decorated = push_decoration(text, record);
        // A textPath drawn by itself lays all its spans along its path.
        const bool along = text.is_a(element_kind::text_path);
        if (along) enter_path(static_cast<textpath_element&>(text));
        if (inner && first_inner) span(*inner, record, frame);
        children(text, record, frame, along ? level::path : level::text);
        add_fit(text.fitted_length(), begin);
        if (decorated) decorations_.pop_back();
    }

    text_content finish();

private:
    // Where children stand: directly in the text, directly in a textPath,
    // or in a span.
    enum class level { text, path, span };

    void enter_path(textpath_element& p)
    {
        path_ = int(paths_.size());
        paths_.push_back(&p);
    }

    // Reads the element's own style over `outer` and keeps its baseline
    // shift, decoration and embedding in force while `body` reads what it
    // holds.
    template <class Body>
    void within(const graphic_element& e, const attribute_record& outer, Body body)
    {
        attribute_record record = outer;
        e.apply_own_attributes(target_, record);
        baselines_.push_back(baseline_step_of(e, target_, record));
        const bool shifted = push_shift(e, record);
        const bool decorated = push_decoration(e, record);
        const bool embedded = push_embedding(e, record);
        body(record);
        baselines_.pop_back();
        if (embedded) embeddings_.pop_back();
        if (decorated) decorations_.pop_back();
        if (shifted) shifts_.pop_back();
    }

    // A textPath's spans take its style and shifts; its own position lists
    // are no attributes of it, so the text's reach through.
    void path(textpath_element& p, const attribute_record& outer, int frame)
    {
        if (!p.display()) return;
        within(p, outer, [&](const attribute_record& record) {
            enter_path(p);
            const unsigned begin = unsigned(spaced_.size());
            children(p, record, frame, level::path);
            add_fit(p.fitted_length(), begin);
            path_ = -1;
        });
    }

    void span(tspan_element& s, const attribute_record& outer, int frame)
    {
        if (!s.display()) return;
        within(s, outer, [&](const attribute_record& record) {
            if (&s != inner_ && s.longest_list() > 0) {
                frames_.push_back({&s, frame});
                frame = int(frames_.size() - 1);
            }
            const unsigned begin = unsigned(spaced_.size());
            add_piece(s, record, frame);
            children(s, record, frame, level::span);
            add_fit(s.fitted_length(), begin);
        });
    }

    void children(element& parent, const attribute_record& record, int frame, level at)
    {
        const bool at_text = at != level::span;
        const int first = parent.first_child_index();
        const unsigned after = unsigned(parent.last_index() + 1);
        unsigned i = first == -1 ? after : unsigned(first);
        while (i < after) {
            element* e = target_.element_at(int(i));
            unsigned next = i + 1;
            if (e && !e->has_document_position()) {
                // A span that took over a row made by an earlier reference
                // has a placeholder here, at its place in the text.
                auto* s = kind_cast<tspan_element>(e, element_family::text_span);
                if (auto* placeholder = kind_cast<use_element>(e, element_kind::use); placeholder && !placeholder->proxy())
                    s = static_cast<tspan_element*>(
                        target_.element_at(placeholder->reference(), element_family::text_span));
                if (s) {
                    if (at_text) target_.entering(*e);
                    span(*s, record, frame);
                    next = unsigned(e->last_index() + 1);
                } else if (e->is_a(element_kind::text_path)) {
                    if (at == level::text) {
                        target_.entering(*e);
                        path(static_cast<textpath_element&>(*e), record, frame);
                    }
                    next = unsigned(e->last_index() + 1);
                } else if (at_text) {
                    others_.push_back(e);
                    next = unsigned(e->last_index() + 1);
                }
            }
            i = next > i ? next : i + 1;
        }
    }

    void add_piece(tspan_element& s, const attribute_record& record, int frame)
    {
        const unsigned piece = unsigned(pieces_.size());
        pieces_.push_back(text_piece{&s, record, shifts_, baselines_, decorations_, embeddings_, path_});
        const bool preserve = record.code(slot::xml_space) == 1;
        const character_list& codes = s.characters();
        for (unsigned i = 0; i < codes.size(); ++i) {
            spaced_.push_back(spaced_character{codes[i], preserve});
            piece_of_.push_back(piece);
            frame_of_.push_back(frame);
        }
    }

    // Characters are counted before white space is handled, and mapped to
    // the ones kept once it is.
    void add_fit(const text_length& fit, unsigned begin)
    {
        if (fit.given() && begin < spaced_.size())
            fits_.push_back({begin, unsigned(spaced_.size()), fit.length, fit.down_column, fit.glyphs});
    }

    bool push_shift(const graphic_element& s, const attribute_record& record)
    {
        attribute_record own;
        if (!declares(s, target_, slot::baseline_shift, own)) return false;
        shifts_.push_back({own.value(slot::baseline_shift), double(own.number(slot::baseline_amount)),
                           double(record.number(slot::font_size))});
        return true;
    }

    bool push_decoration(const graphic_element& e, const attribute_record& record)
    {
        text_decoration_source own = own_decoration(e, target_);
        // "none" below a decorated element leaves the outer lines in place.
        if (own.lines == 0) return false;
        own.record = record;
        own.shifts = shifts_;
        own.baselines = baselines_;
        decorations_.push_back(unsigned(sources_.size()));
        sources_.push_back(std::move(own));
        return true;
    }

    bool push_embedding(const graphic_element& s, const attribute_record& record)
    {
        attribute_record own;
        if (!declares(s, target_, slot::unicode_bidi, own) || own.value(slot::unicode_bidi) == bidi_code::normal)
            return false;
        embeddings_.push_back({&s, own.value(slot::unicode_bidi), record.code(slot::direction) == 1});
        return true;
    }

    double list_value(const tspan_element& s, tspan_element::list_kind kind, unsigned i) const
    {
        const number_list_element* list = s.list(kind);
        return list && list->has(i) ? list->at(target_, i) : text_character::absent;
    }

    canvas& target_;
    const tspan_element* inner_ = nullptr;
    std::vector<list_frame> frames_;
    std::vector<text_piece::shift> shifts_;
    std::vector<unsigned> decorations_; // entries of sources_ in force
    std::vector<text_decoration_source> sources_;
    std::vector<text_piece::baseline_step> baselines_;
    std::vector<text_piece::embedding> embeddings_;
    std::vector<text_piece> pieces_;
    std::vector<spaced_character> spaced_;
    std::vector<unsigned> piece_of_;
    std::vector<int> frame_of_;
    std::vector<element*> others_;
    std::vector<textpath_element*> paths_;
    std::vector<text_fit> fits_;
    int path_ = -1; // the paths_ entry the spans being read lie along
};

text_content text_gatherer::finish()
{
    apply_white_space(spaced_);
    text_content out;
    out.pieces = std::move(pieces_);
    out.decorations = std::move(sources_);
    out.others = std::move(others_);
    out.paths = std::move(paths_);
    // Each frame counts the characters of its subtree that remain; a value
    // comes from the innermost frame whose list reaches that far, and a
    // rotation list's last value holds for the rest of its subtree.
    std::vector<unsigned> counted(frames_.size(), 0u);
    for (std::size_t i = 0; i < spaced_.size(); ++i) {
        if (!spaced_[i].kept) continue;
        text_character c;
        c.code = spaced_[i].code;
        c.piece = piece_of_[i];
        for (int f = frame_of_[i]; f != -1; f = frames_[f].outer) {
            const tspan_element& s = *frames_[f].lists;
            const unsigned at = counted[f]++;
            if (std::isnan(c.x)) c.x = list_value(s, tspan_element::list_x, at);
            if (std::isnan(c.y)) c.y = list_value(s, tspan_element::list_y, at);
            if (std::isnan(c.dx)) c.dx = list_value(s, tspan_element::list_dx, at);
            if (std::isnan(c.dy)) c.dy = list_value(s, tspan_element::list_dy, at);
            const number_list_element* rotate = s.list(tspan_element::list_rotate);
            if (std::isnan(c.rotate) && rotate && rotate->size() > 0)
                c.rotate = rotate->at(target_, std::min(at, rotate->size() - 1));
        }
        out.characters.push_back(c);
    }
    if (!fits_.empty()) {
        std::vector<unsigned> kept_before(spaced_.size() + 1, 0u);
        for (std::size_t i = 0; i < spaced_.size(); ++i) kept_before[i + 1] = kept_before[i] + (spaced_[i].kept ? 1 : 0);
        for (text_fit f : fits_) {
            f.first = kept_before[f.first];
            f.end = kept_before[f.end];
            if (f.first < f.end) out.fits.push_back(f);
        }
    }
    return out;
}

} // namespace

text_piece::baseline_step baseline_step_of(const graphic_element& e, const visit_context& context,
                                           const attribute_record& record)
{
    attribute_record own;
    const std::uint32_t aligned =
        declares(e, context, slot::alignment_baseline, own) ? own.value(slot::alignment_baseline)
                                                            : baseline_code::automatic;
    return {aligned, std::uint32_t(record.code(slot::dominant_baseline)), record.index(slot::font),
            double(record.number(slot::font_size))};
}

text_content gather_text(text_container& text, canvas& target, bool first_inner)
{
    text_gatherer gatherer(target);
    gatherer.text(text, first_inner);
    return gatherer.finish();
}

} // namespace dorlin
