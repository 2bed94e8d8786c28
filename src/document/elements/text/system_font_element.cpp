#include "document/elements/text/system_font_element.hpp"

#include "fonts/face_library.hpp"

#include <cstdio>

namespace dorlin {

system_font_element::system_font_element(element* parent, int depth) : font_element(parent, depth) {}

void system_font_element::select_font(const char* family, bool italic, int weight, double stretch)
{
    std::snprintf(family_, sizeof family_, "%s", family);
    italic_ = italic;
    weight_ = weight;
    stretch_ = stretch;

    // Nothing of the face selected before may stay current.
    code_ = 0;
    glyph_ = nullptr;
    outline_.set_empty(true);
    face_ = faces().face_for(family_, italic, weight, stretch);
    // As if this font had prepared printable ASCII itself.
    history_ = face_ ? face_->eager_history() : glyph_history{};
    if (format_font_description(description_, sizeof description_, family_, italic, weight, stretch))
        set_key(description_);
}

void system_font_element::select_glyph(unsigned code, bool use_kerning)
{
    bounds_ = glyph_box{};
    kx_ = ky_ = 0.0;
    code_ = 0;
    glyph_ = face_ ? face_->glyph(code) : nullptr;
    history_.note(glyph_);
    // The face's missing-glyph shape stands for no glyph: the character
    // takes no room and draws nothing.
    if (glyph_ && glyph_->glyph_index == 0) glyph_ = nullptr;
    const bool outline = glyph_ && glyph_->data_type == agg::glyph_data_outline;
    outline_.set_empty(!outline);
    if (!glyph_) return;
    code_ = code;
    if (use_kerning && history_.previous) face_->add_kerning(*history_.previous, *history_.last, &kx_, &ky_);
    if (outline) adaptor_.init(glyph_->data, glyph_->data_size, kx_, ky_, 1.0);
    bounds_ = glyph_box{double(glyph_->bounds.x1), double(glyph_->bounds.y1), double(glyph_->bounds.x2),
                        double(glyph_->bounds.y2)};
}

} // namespace dorlin
