#include "text/system_font_element.hpp"

#include "text/face_match.hpp"

#include <cstdio>

namespace dorlin {

namespace {

// Printable ASCII is prepared when the face is selected.
constexpr unsigned first_eager_code = 32;
constexpr unsigned last_eager_code = 127;

} // namespace

system_font_element::system_font_element(element* parent, int depth) : font_element(parent, depth) {}

void system_font_element::select_font(const char* family, bool italic, int weight)
{
    std::snprintf(family_, sizeof family_, "%s", family);
    italic_ = italic;
    weight_ = weight;

    face_file face = match_face(family_, italic, weight);
    has_face_ = !face.path.empty() &&
                engine_.load_font(face.path.c_str(), unsigned(face.index), agg::glyph_ren_outline);
    if (has_face_) {
        // Outlines unhinted, at the fixed em, y downward with the baseline
        // at 0.
        engine_.hinting(false);
        engine_.flip_y(true);
        engine_.height(em_pixels);
        cache_.precache(first_eager_code, last_eager_code);
    }
    if (format_font_description(description_, sizeof description_, family_, italic, weight)) set_key(description_);
}

void system_font_element::select_glyph(unsigned code, bool use_kerning)
{
    bounds_ = glyph_box{};
    kx_ = ky_ = 0.0;
    code_ = 0;
    glyph_ = has_face_ ? cache_.glyph(code) : nullptr;
    // The face's missing-glyph shape stands for no glyph: the character
    // takes no room and draws nothing.
    if (glyph_ && glyph_->glyph_index == 0) glyph_ = nullptr;
    outline_.set_empty(!glyph_ || glyph_->data_type != agg::glyph_data_outline);
    if (!glyph_) return;
    code_ = code;
    if (use_kerning) cache_.add_kerning(&kx_, &ky_);
    cache_.init_embedded_adaptors(glyph_, kx_, ky_, 1.0);
    bounds_ = glyph_box{double(glyph_->bounds.x1), double(glyph_->bounds.y1), double(glyph_->bounds.x2),
                        double(glyph_->bounds.y2)};
}

} // namespace dorlin
