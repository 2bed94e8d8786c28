// A font element over the installed outline fonts: fontconfig chooses the
// face file for a family, weight, slant and width (substituting a face for a family
// that no installed font has), and the glyphs come from that file's face,
// shared with every font that ends up in the same file (shared_face.hpp).
// What is current here (the glyph, its kerning, the outline being read) is
// the element's own.
#pragma once

#include "document/elements/text/font_description.hpp"
#include "document/elements/text/font_element.hpp"
#include "fonts/glyph_outline_source.hpp"
#include "fonts/shared_face.hpp"

#include <memory>

namespace dorlin {

class system_font_element : public font_element {
public:
    static constexpr double em_pixels = shared_face::em_pixels;
    static constexpr std::size_t family_capacity = 64; // at most 63 characters

    system_font_element(element* parent, int depth);
    element_kind kind() const override { return element_kind::system_font; }

    void select_font(const char* family, bool italic, int weight, double stretch) override;
    bool is_italic() const override { return italic_; }
    int weight() const override { return weight_; }
    double stretch() const override { return stretch_; }
    double em_height() const override { return em_pixels; }
    const char* family() const override { return family_; }
    void select_glyph(unsigned code, bool use_kerning) override;
    vertex_source& glyph_outline() override { return outline_; }
    double advance_x() const override { return glyph_ ? glyph_->advance_x : 0.0; }
    double advance_y() const override { return glyph_ ? glyph_->advance_y : 0.0; }
    double kerning_correction_x() const override { return -kx_; }
    double kerning_correction_y() const override { return -ky_; }
    glyph_box glyph_bounds() const override { return bounds_; }

    // Whether a face file was found and loaded.
    bool has_face() const { return face_ != nullptr; }
    // The face the glyphs come from; null without one.
    const shared_face* face() const { return face_.get(); }
    // The current glyph's code point, 0 when none is current.
    unsigned current_code() const { return code_; }

private:
    unsigned code_ = 0;
    char description_[font_description_capacity] = "";
    char family_[family_capacity] = "";
    bool italic_ = false;
    int weight_ = 400;
    double stretch_ = normal_stretch;
    std::shared_ptr<shared_face> face_;
    const agg::glyph_cache* glyph_ = nullptr;
    // The pair kerning looks at: this font's own lookups, whatever other
    // fonts of the face look up in between.
    glyph_history history_;
    glyph_box bounds_;
    double kx_ = 0.0;
    double ky_ = 0.0;
    shared_face::path_adaptor_type adaptor_;
    glyph_outline_source<shared_face::path_adaptor_type> outline_{adaptor_};
};

} // namespace dorlin
