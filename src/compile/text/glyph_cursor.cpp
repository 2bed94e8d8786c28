#include "compile/text/glyph_cursor.hpp"

#include "document/attribute_record.hpp"
#include "document/visit_context.hpp"
#include "compile/text/letter_case.hpp"
#include "document/elements/text/system_font_element.hpp"
#include "fonts/face_shaper.hpp"
#include "fonts/shared_face.hpp"

namespace dorlin {

std::uint32_t small_capital(const font_element& font, std::uint32_t code, double& reduction)
{
    reduction = 1.0;
    const auto* system = kind_cast<const system_font_element>(&font, element_kind::system_font);
    const shared_face* face = system ? system->face() : nullptr;
    if (!face) return code;
    const std::uint32_t capital = upper_case(code);
    if (capital == code || !face->shaper().covers(capital)) return code;
    reduction = face->shaper().synthetic_small_caps_scale();
    return capital;
}

void glyph_cursor::apply_text_attributes(const visit_context& context, attribute_record& record, font_element* fallback)
{
    writing_mode_ = record.code(slot::writing_mode);
    anchor_ = record.number(slot::text_anchor);
    small_caps_ = record.code(slot::font_variant) == int(variant_code::small_caps);
    const double kerning = record.number(slot::kerning);
    kerning_auto_ = kerning < 0.0;
    kerning_ = kerning_auto_ ? 0.0 : kerning;
    font_ = static_cast<font_element*>(context.element_at(record.index(slot::font), element_family::font));
    if (!font_) font_ = fallback;
    visible_ = font_ != nullptr;
    if (!font_) return;
    scale_ = record.number(slot::font_size) / font_->em_height();
    if (scale_ != 0.0 && record.present(slot::stroke_width))
        record.set_float(slot::stroke_width, float(record.number(slot::stroke_width) / scale_));
}

double glyph_cursor::advance_x() const
{
    if (!font_ || (writing_mode_ != left_to_right && writing_mode_ != right_to_left)) return 0.0;
    const double advance = font_->advance_x() * scale_ * reduction_;
    if (!fit_stretch_ || writing_mode_ != right_to_left) return advance;
    // The room after the character placed next to the right stands between
    // the two; after the chunk's last, at its right end.
    const unsigned room_at = index_ + 1 < count_ ? placed_at(index_ + 1) : placed_at(0);
    return advance * fit_stretch_[placed_at(index_)] + fit_room_[room_at];
}

double glyph_cursor::advance_y() const
{
    if (!font_ || !vertical()) return 0.0;
    const double pitch = font_->em_height() * scale_ * vertical_pitch;
    if (!fit_stretch_) return pitch;
    const unsigned at = first_ + index_;
    return pitch * fit_stretch_[at] + fit_room_[at];
}

agg::trans_affine glyph_cursor::glyph_offset_matrix() const
{
    double ox = 0.0;
    double oy = 0.0;
    if (font_) {
        // The outline arrives shifted by its pair kerning; the pen carries
        // kerning instead, so the shift is undone here.
        const double kx = font_->kerning_correction_x();
        const double ky = font_->kerning_correction_y();
        if (writing_mode_ == left_to_right || writing_mode_ == right_to_left) {
            ox = kx;
            oy = ky * reduction_;
        } else if (vertical()) {
            const glyph_box box = font_->glyph_bounds();
            ox = kx - (box.x1 + box.x2) / 2.0;
            oy = vertical_drop * font_->em_height() + ky * reduction_;
        }
    }
    // A smaller capital stands on the same baseline, down a column as far
    // below the pen as the others.
    const double s = scale_ * reduction_;
    return agg::trans_affine(s, 0.0, 0.0, s, s * ox, scale_ * oy);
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
    if (font_) select_placed(0, false);
    visible_ = font_ != nullptr;
    return visible_;
}

std::uint32_t glyph_cursor::placed_code(unsigned i) const
{
    const unsigned n = placed_at(i);
    return list_ && i < count_ && n < list_->size() ? (*list_)[n] : 32u;
}

void glyph_cursor::select_placed(unsigned i, bool kerning)
{
    std::uint32_t code = placed_code(i);
    reduction_ = 1.0;
    if (small_caps_) code = small_capital(*font_, code, reduction_);
    font_->select_glyph(code, kerning);
}

double glyph_cursor::select_next()
{
    select_placed(index_, true);
    // Pair kerning runs along horizontal lines only.
    const double gap = !kerning_auto_ ? kerning_ * scale_ : vertical() ? 0.0 : -font_->kerning_correction_x() * scale_;
    // A fitted right-to-left line stretches the kerning after a character
    // with its advance.
    if (fit_stretch_ && writing_mode_ == right_to_left) return gap * fit_stretch_[placed_at(index_)];
    return gap;
}

void glyph_cursor::measure_chunk(double& w, double& h)
{
    w = h = 0.0;
    if (!font_ || count_ == 0) return;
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
    if (font_ && index_ < count_) {
        const double gap = select_next();
        (vertical() ? pen_y_ : pen_x_) += gap;
    }
    return index_ < count_;
}

} // namespace dorlin
