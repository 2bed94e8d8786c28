#include "compile/text/glyph_cursor.hpp"

#include "document/attribute_record.hpp"
#include "document/elements/text/font_element.hpp"

namespace dorlin {

void glyph_cursor::apply_text_attributes(const visit_context& context, attribute_record& record, font_element* fallback)
{
    writing_mode_ = record.code(slot::writing_mode);
    anchor_ = record.number(slot::text_anchor);
    pen_.take(context, record, fallback);
    visible_ = pen_.font() != nullptr;
    if (!visible_) return;
    const double scale = pen_.scale();
    if (scale != 0.0 && record.present(slot::stroke_width))
        record.set_float(slot::stroke_width, float(record.number(slot::stroke_width) / scale));
}

double glyph_cursor::advance_x() const
{
    if (!pen_.font() || (writing_mode_ != left_to_right && writing_mode_ != right_to_left)) return 0.0;
    const double advance = pen_.advance();
    if (!fit_stretch_ || writing_mode_ != right_to_left) return advance;
    // The room after the character placed next to the right stands between
    // the two; after the chunk's last, at its right end.
    const unsigned room_at = index_ + 1 < count_ ? placed_at(index_ + 1) : placed_at(0);
    return advance * fit_stretch_[placed_at(index_)] + fit_room_[room_at];
}

double glyph_cursor::advance_y() const
{
    font_element* font = pen_.font();
    if (!font || !vertical()) return 0.0;
    const double pitch = font->em_height() * pen_.scale() * vertical_pitch;
    if (!fit_stretch_) return pitch;
    const unsigned at = first_ + index_;
    return pitch * fit_stretch_[at] + fit_room_[at];
}

agg::trans_affine glyph_cursor::glyph_offset_matrix() const
{
    double ox = 0.0;
    double oy = 0.0;
    font_element* font = pen_.font();
    const double reduction = pen_.reduction();
    if (font) {
        // The outline arrives shifted by its pair kerning; the pen carries
        // kerning instead, so the shift is undone here.
        const double kx = font->kerning_correction_x();
        const double ky = font->kerning_correction_y();
        if (writing_mode_ == left_to_right || writing_mode_ == right_to_left) {
            ox = kx;
            oy = ky * reduction;
        } else if (vertical()) {
            const glyph_box box = font->glyph_bounds();
            ox = kx - (box.x1 + box.x2) / 2.0;
            oy = vertical_drop * font->em_height() + ky * reduction;
        }
    }
    // A smaller capital stands on the same baseline, down a column as far
    // below the pen as the others.
    const double s = pen_.scale() * reduction;
    return agg::trans_affine(s, 0.0, 0.0, s, s * ox, pen_.scale() * oy);
}

bool glyph_cursor::begin_chunk(const character_list& list, unsigned first, unsigned count, double dx, double dy,
                               double angle)
{
    list_ = &list;
    first_ = first;
    const unsigned available = first < list.size() ? list.size() - first : 0u;
    count_ = count < available ? count : available;
    index_ = 0;
    chunk_matrix_ = agg::trans_affine_rotation(angle);
    chunk_matrix_ *= agg::trans_affine_translation(dx, dy);
    visible_ = pen_.font() != nullptr;
    if (visible_) select_placed(0, false);
    return visible_;
}

std::uint32_t glyph_cursor::placed_code(unsigned i) const
{
    const unsigned n = placed_at(i);
    return list_ && i < count_ && n < list_->size() ? (*list_)[n] : 32u;
}

void glyph_cursor::select_placed(unsigned i, bool kerning) { pen_.select(placed_code(i), kerning); }

double glyph_cursor::select_next()
{
    select_placed(index_, true);
    const double gap = pen_.kerning(vertical());
    // A fitted right-to-left line stretches the kerning after a character
    // with its advance.
    if (fit_stretch_ && writing_mode_ == right_to_left) return gap * fit_stretch_[placed_at(index_)];
    return gap;
}

void glyph_cursor::measure_chunk(double& w, double& h)
{
    w = h = 0.0;
    if (!pen_.font() || count_ == 0) return;
    const unsigned current = index_;
    // Each advance is read while index_ names the glyph it belongs to: a
    // fitted line keeps its stretch and room per character.
    index_ = 0;
    select_placed(0, false);
    for (;;) {
        w += advance_x();
        h += advance_y();
        if (++index_ >= count_) break;
        const double gap = select_next();
        (vertical() ? h : w) += gap;
    }
    index_ = current;
    select_placed(index_, false);
}

void line_cursor::start(double x, double y, const character_list& list, unsigned first, unsigned count, double dx,
                        double dy, double angle)
{
    if (!begin_chunk(list, first, count, dx, dy, angle)) return;
    double w = 0.0;
    double h = 0.0;
    measure_chunk(w, h);
    pen_x_ = x - anchor_ * w;
    pen_y_ = y - anchor_ * h;
    if (fit_lead_ && writing_mode_ == right_to_left && count_ > 0) pen_x_ -= (1.0 - anchor_) * fit_lead_[first_];
}

agg::trans_affine line_cursor::glyph_matrix()
{
    agg::trans_affine m = glyph_offset_matrix();
    // A fitted column stretches the glyph down from the pen with its pitch,
    // a fitted right-to-left line along it from the pen.
    if (fit_stretch_ && vertical()) m *= agg::trans_affine_scaling(1.0, fit_stretch_[first_ + index_]);
    if (fit_stretch_ && writing_mode_ == right_to_left)
        m *= agg::trans_affine_scaling(fit_stretch_[placed_at(index_)], 1.0);
    m *= chunk_matrix_;
    m *= agg::trans_affine_translation(pen_x_, pen_y_);
    return m;
}

bool line_cursor::advance()
{
    if (index_ >= count_) return false;
    pen_x_ += advance_x();
    pen_y_ += advance_y();
    ++index_;
    if (pen_.font() && index_ < count_) {
        const double gap = select_next();
        (vertical() ? pen_y_ : pen_x_) += gap;
    }
    return index_ < count_;
}

} // namespace dorlin
