#include "document/elements/text/text_element.hpp"

#include "document/document_loader.hpp"
#include "document/element_table.hpp"
#include "document/canvas_state.hpp"
#include "document/elements/structure/use_element.hpp"
#include "document/visit_context.hpp"
#include "document/canvas.hpp"
#include "document/elements/text/font_element.hpp"
#include "compile/text/glyph_cursor.hpp"
#include "compile/text/laid_text_painter.hpp"
#include "compile/text/line_layout.hpp"
#include "compile/text/path_placement.hpp"
#include "compile/text/span_layout.hpp"
#include "compile/text/text_content.hpp"
#include "document/elements/text/tspan_element.hpp"

#include <cstring>
#include <memory>

namespace dorlin {

namespace {

// The description of the font that spans without any font use.
constexpr const char* default_font_description = "72px Serif";

bool is_list_name(const char* name)
{
    for (const char* list : {"x", "y", "dx", "dy", "rotate"})
        if (std::strcmp(name, list) == 0) return true;
    return false;
}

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

} // namespace

tspan_element* text_container::make_span(document_loader& loader)
{
    return loader.adopt(std::make_unique<tspan_element>(this, depth() + 1));
}

void text_container::set_attribute(document_loader& loader, const char* name, const char* value)
{
    if (is_list_name(name)) {
        if (!inner_) inner_ = make_span(loader);
        inner_->set_attribute(loader, name, value);
        // A span made before the element took its row must not reach over
        // that row: a list read after it stays outside the span's subtree.
        if (index() == -1 || inner_->index() > place()) inner_->end_element(loader);
    } else {
        group_element::set_attribute(loader, name, value);
    }
    rows_seen_ = loader.elements().size();
}

void text_container::character_data(document_loader& loader, const char* text, int length)
{
    // Text that follows text directly (the parser splits runs) continues
    // the same span; text after a child element starts a new one.
    tspan_element* target = loader.elements().size() == rows_seen_ ? (last_span_ ? last_span_ : inner_) : nullptr;
    if (!target) {
        target = make_span(loader);
        if (!inner_) inner_ = target;
        target->end_element(loader);
    }
    target->append_characters(text, length);
    last_span_ = target;
    rows_seen_ = loader.elements().size();
}

void text_container::end_element(document_loader& loader)
{
    // Spans can name a font but never drop one: when the element itself has
    // a font in force, every span has one.
    collect_context collect;
    visit_ancestors(collect);
    if (!collect.element_at(collect.record().index(slot::font), "ext:font"))
        default_font_ = loader.element_for_value(slot::font, *this, default_font_description);
    group_element::end_element(loader);
}

unsigned text_container::render_spans(canvas& target, conv_locator* path, double start)
{
    const unsigned after = unsigned(last_index() + 1);
    if (target.mode() >= visit_mode::find_tables) return after;
    auto* fallback = static_cast<font_element*>(target.element_at(default_font_, "ext:font"));

    canvas_state own(target, *this);
    const agg::trans_affine paint = target.base_transform();
    const agg::trans_affine* outer_paint = target.paint_transform();
    target.set_paint_transform(&paint);
    prepare_text_paint(target, target.record(), *this);

    // A span made by a positioning list before the element had its row
    // stands before it in document order.
    text_content content = gather_text(*this, target, inner_ && inner_->index() < place());
    const bool right_to_left = target.record().code(slot::direction) == 1;
    if (path) {
        // Across the path only dy and the baseline shifts move a glyph.
        for (text_character& c : content.characters) c.y = text_character::absent;
        laid_text laid = lay_out_lines(content, target, fallback, right_to_left, start);
        place_on_path(laid, *path);
        paint_laid_text(laid, content, target, *this);
    } else if (target.record().code(slot::writing_mode) == glyph_cursor::left_to_right) {
        paint_laid_text(lay_out_lines(content, target, fallback, right_to_left), content, target, *this);
    } else {
        line_cursor cursor;
        render_glyph_by_glyph(content, target, cursor, fallback, *this);
    }
    for (element* other : content.others) {
        target.entering(*other);
        other->visit(target);
    }
    target.set_paint_transform(outer_paint);
    return after;
}

unsigned text_element::render(canvas& target)
{
    if (!display()) return unsigned(last_index() + 1);
    return render_spans(target);
}

} // namespace dorlin
