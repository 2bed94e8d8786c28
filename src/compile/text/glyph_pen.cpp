/*
 * Picks the glyph for a character and works out how far the pen moves past it. A span's settings
 * are loaded first, then selecting a glyph sets its reduction, and the advance and kerning are
 * read back. The current glyph lives in the font element, so another selection on that font
 * changes both results.
 */
#include "compile/text/glyph_pen.hpp"

#include "compile/text/caps_variant.hpp"
#include "compile/text/letter_case.hpp"
#include "document/attribute_record.hpp"
#include "document/elements/text/system_font_element.hpp"
#include "document/visit_context.hpp"
#include "fonts/face_shaper.hpp"
#include "fonts/shared_face.hpp"

namespace dorlin {

std::uint32_t caps_glyph(const font_element& font, std::uint32_t code, std::uint32_t variant, double& reduction)
{
    reduction = 1.0;
    const auto* system = kind_cast<const system_font_element>(&font, element_kind::system_font);
    const shared_face* face = system ? system->face() : nullptr;
    if (!face) return code;
    const caps_setting caps = caps_of(variant, nullptr);
    if (caps.capitals_made && is_capital(code) && face->shaper().covers(code)) {
        reduction = face->shaper().synthetic_small_caps_scale();
        return code;
    }
    if (!caps.lower_made) return code;
    const std::uint32_t capital = upper_case(code);
    // A letter whose capital the face lacks stays lower case at full size.
    if (capital == code || !face->shaper().covers(capital)) return code;
    reduction = face->shaper().synthetic_small_caps_scale();
    return capital;
}

void glyph_pen::take(const visit_context& context, const attribute_record& record, font_element* fallback)
{
    caps_ = record.value(slot::font_variant);
    const double kerning = record.number(slot::kerning);
    kerning_auto_ = kerning < 0.0;
    kerning_ = kerning_auto_ ? 0.0 : kerning;
    reduction_ = 1.0;
    font_ = static_cast<font_element*>(context.element_at(record.index(slot::font), element_family::font));
    if (!font_) font_ = fallback;
    // A size of 16 over an em of 64 gives 0.25; without a font the earlier scale stays.
    if (font_) scale_ = record.number(slot::font_size) / font_->em_height();
}

void glyph_pen::select(std::uint32_t code, bool pair)
{
    reduction_ = 1.0;
    if (caps_ != variant_code::normal) code = caps_glyph(*font_, code, caps_, reduction_);
    font_->select_glyph(code, pair);
}

double glyph_pen::advance() const { return font_->advance_x() * scale_ * reduction_; }

double glyph_pen::kerning(bool vertical) const
{
    // A length holds down a column too: 4 at scale 0.5 gives 2, whatever the reduction.
    if (!kerning_auto_) return kerning_ * scale_;
    return vertical ? 0.0 : -font_->kerning_correction_x() * scale_;
}

} // namespace dorlin
